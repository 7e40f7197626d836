/*
 * Maps tray notifications to action codes, cuts tooltips to the tray's limit, and finds the first
 * image in an icon file. firstIconImage reads only the six-byte directory header and the first
 * sixteen-byte entry, then takes that entry's bytes from the file at its offset.
 */
#include "toolkit/tray_icon.h"

#include <cstdint>

namespace crumvex {

namespace {

// Assembles size bytes starting at at, least significant first: bytes 0x34 0x12 give 0x1234.
// Callers here keep at + size within the bytes.
std::uint32_t readLittleEndian(ByteView bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint32_t(bytes[at + i]) << (8 * i);
    }
    return value;
}

}  // namespace

std::optional<int> trayActionCode(unsigned notification) {
    switch (notification) {
        case TrayNotification::leftButtonUp:
            return 1;
        case TrayNotification::leftButtonDouble:
            return 2;
        // Right button up and the context-menu notification give the same code 3. Any other
        // notification gives none.
        case TrayNotification::rightButtonUp:
        case TrayNotification::contextMenu:
            return 3;
        default:
            return std::nullopt;
    }
}

Text trayTip(const std::optional<Text>& tooltip) {
    // An absent tooltip and an empty one both give the empty text. substr counts bytes, not
    // characters.
    return tooltip ? tooltip->substr(0, trayTipLimit) : Text{};
}

std::optional<IconImage> firstIconImage(ByteView iconFile) {
    constexpr std::size_t directorySize = 6;
    constexpr std::size_t entrySize = 16;
    // The directory and one entry must both be present, so every fixed read below stays in range.
    if (iconFile.size() < directorySize + entrySize) {
        return std::nullopt;
    }
    const auto reserved = readLittleEndian(iconFile, 0, 2);
    const auto type = readLittleEndian(iconFile, 2, 2);
    const auto count = readLittleEndian(iconFile, 4, 2);
    // Only type 1, an icon, is taken. A cursor file, type 2, is refused.
    if (reserved != 0 || type != 1 || count == 0) {
        return std::nullopt;
    }
    const std::size_t entry = directorySize;
    // A stored side of 0 means 256, which one byte cannot hold.
    const int width = iconFile[entry] == 0 ? 256 : iconFile[entry];
    const int height = iconFile[entry + 1] == 0 ? 256 : iconFile[entry + 1];
    // Size and offset are widened to 64 bits so offset + size cannot wrap: offset 0xFFFFFFFF plus
    // size 2 is 0x100000001, past any shorter file, not 1.
    const std::uint64_t size = readLittleEndian(iconFile, entry + 8, 4);
    const std::uint64_t offset = readLittleEndian(iconFile, entry + 12, 4);
    if (size == 0 || offset + size > iconFile.size()) {
        return std::nullopt;
    }
    return IconImage{iconFile.subspan(std::size_t(offset), std::size_t(size)), width, height};
}

}  // namespace crumvex
