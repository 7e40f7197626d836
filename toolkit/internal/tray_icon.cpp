/*
 * Holds the notification-area icon's portable rules: which mouse notifications count as clicks,
 * how long the tooltip may be, and where the first image of an icon file lies. The reader's fields
 * come back optional, so each one is checked before use.
 */
#include "toolkit/internal/tray_icon.h"

#include <cstdint>

#include "common/byte_reader.h"

namespace crumvex {

std::optional<TrayClick> trayClickOf(unsigned notification) {
    switch (notification) {
        case TrayNotification::leftButtonUp:
            return TrayClick::left;
        case TrayNotification::leftButtonDouble:
            return TrayClick::leftDouble;
        case TrayNotification::rightButtonUp:
        // A released right button and a context-menu notification both count as the same right
        // click.
        case TrayNotification::contextMenu:
            return TrayClick::right;
        default:
            return std::nullopt;
    }
}

Text trayTip(const std::optional<Text>& tooltip) {
    return tooltip ? tooltip->substr(0, trayTipLimit) : Text{};
}

std::optional<IconImage> firstIconImage(ByteView iconFile) {
    // The directory (reserved, type, count), then the first entry: width, height, colours,
    // reserved, planes, bits, the image's size and its offset.
    constexpr std::size_t entry = 6;
    const ByteReader file(iconFile);
    const auto reserved = file.u16At(0);
    const auto type = file.u16At(2);
    const auto count = file.u16At(4);
    const auto side = file.slice(entry, 2);
    const auto size = file.u32At(entry + 8);
    const auto offset = file.u32At(entry + 12);
    // A missing field, a nonzero reserved word, a type other than 1, no entries or an empty image
    // all reject the file.
    if (!reserved || *reserved != 0 || type != 1 || !count || *count == 0 || !side || !size ||
        !offset || *size == 0) {
        return std::nullopt;
    }
    const auto image = file.slice(*offset, *size);
    if (!image) {
        return std::nullopt;
    }
    // A side of 0 stands for 256.
    const int width = (*side)[0] == 0 ? 256 : (*side)[0];
    const int height = (*side)[1] == 0 ? 256 : (*side)[1];
    return IconImage{*image, width, height};
}

}  // namespace crumvex
