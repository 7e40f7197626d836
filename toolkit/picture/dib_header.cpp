/*
 * Parses a device-independent bitmap's header, bit masks and palette into a DibInfo. readDibInfo
 * picks the header layout by its size field and reads the width, height, depth and compression
 * into a wide Fields record. It then checks that the compression suits the depth and reads the
 * palette that follows the header and any masks; tablesEnd marks where those tables stop.
 * dibStride gives the padded row length that pixel decoding relies on.
 */
#include <limits>

#include "common/byte_reader.h"
#include "toolkit/picture/dib.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

// Header sizes: the old core header, the info header, and its later versions that append the
// masks (52 and 56 bytes), colour space (108) and colour profile (124).
constexpr std::uint32_t coreHeaderSize = 12;
constexpr std::uint32_t infoHeaderSize = 40;

// Compression codes of the info header.
constexpr std::uint32_t biRgb = 0;
constexpr std::uint32_t biRle8 = 1;
constexpr std::uint32_t biRle4 = 2;
constexpr std::uint32_t biBitfields = 3;
constexpr std::uint32_t biAlphaBitfields = 6;

bool isInfoHeaderSize(std::uint32_t size) {
    return size == infoHeaderSize || size == 52 || size == 56 || size == 108 || size == 124;
}

bool isValidDepth(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

std::array<std::uint32_t, 4> defaultMasks(int bitsPerPixel) {
    if (bitsPerPixel == 16) {
        // Without stated masks, 16-bit pixels hold 5 bits per channel in the low 15 bits, and
        // 32-bit pixels carry an alpha byte above 8-bit red, green and blue.
        return {0x7C00, 0x03E0, 0x001F, 0};
    }
    return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
}

struct Fields {
    // Wide enough to hold any 32-bit height and its negation.
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = biRgb;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteEntrySize = 4;
    std::size_t tablesStart = 0;
};

std::optional<Fields> readCoreHeader(ByteView dib) {
    if (dib.size() < coreHeaderSize) {
        return std::nullopt;
    }
    const ByteReader header(dib);
    Fields fields;
    fields.width = header.u16At(4).value_or(0);
    fields.height = header.u16At(6).value_or(0);
    fields.bitsPerPixel = header.u16At(10).value_or(0);
    // Core palettes hold three bytes per colour, not four, and the core header reads no
    // compression, so it stays biRgb.
    fields.paletteEntrySize = 3;
    fields.tablesStart = coreHeaderSize;
    return fields;
}

// Also reads the masks into `info`: those the header holds, or those following a 40-byte header.
std::optional<Fields> readInfoHeader(ByteView dib, std::uint32_t headerSize, DibInfo& info) {
    if (dib.size() < headerSize) {
        return std::nullopt;
    }
    const ByteReader header(dib);
    Fields fields;
    fields.width = header.i32At(4).value_or(0);
    fields.height = header.i32At(8).value_or(0);
    fields.bitsPerPixel = header.u16At(14).value_or(0);
    fields.compression = header.u32At(16).value_or(0);
    fields.colorsUsed = header.u32At(32).value_or(0);
    fields.tablesStart = headerSize;
    // Set first, so that uncompressed pixels get the defaults.
    info.masks = defaultMasks(fields.bitsPerPixel);
    if (fields.compression != biBitfields && fields.compression != biAlphaBitfields) {
        return fields;
    }
    const bool masksInHeader = headerSize > infoHeaderSize;
    // Example: a 40-byte header with code 6 has four masks after it, so the tables start at 56;
    // with code 3 it has three masks and they start at 52. A 108-byte header holds all four masks
    // itself, and the start stays at 108.
    const bool hasAlphaMask =
        masksInHeader ? headerSize >= 56 : fields.compression == biAlphaBitfields;
    const std::size_t maskCount = hasAlphaMask ? 4 : 3;
    if (!masksInHeader) {
        fields.tablesStart += maskCount * 4;
    }
    // The masks are always read from offset 40, whether they follow the header or lie inside it.
    if (dib.size() < infoHeaderSize + maskCount * 4) {
        return std::nullopt;
    }
    // Cleared, so that an unread alpha mask stays 0, which means opaque.
    info.masks = {};
    for (std::size_t i = 0; i < maskCount; ++i) {
        info.masks[i] = header.u32At(infoHeaderSize + i * 4).value_or(0);
    }
    return fields;
}

std::optional<DibCompression> compressionOf(const Fields& fields) {
    const int depth = fields.bitsPerPixel;
    switch (fields.compression) {
        case biRgb:
            return isValidDepth(depth) ? std::optional(DibCompression::none) : std::nullopt;
        case biRle8:
            return depth == 8 ? std::optional(DibCompression::rle8) : std::nullopt;
        case biRle4:
            return depth == 4 ? std::optional(DibCompression::rle4) : std::nullopt;
        case biBitfields:
        case biAlphaBitfields:
            return depth == 16 || depth == 32 ? std::optional(DibCompression::bitfields)
                                              : std::nullopt;
        default:
            return std::nullopt;  // embedded JPEG or PNG, or unknown
    }
}

// The palette of indexed pixels; a header that declares no count means the full 2^depth.
bool readPalette(ByteView dib, const Fields& fields, DibInfo& info) {
    if (fields.bitsPerPixel > 8) {
        info.tablesEnd = fields.tablesStart;
        return true;
    }
    // Example: 8 bits with no stated count give 256 entries, which is 1024 bytes of 4-byte entries
    // or 768 bytes of 3-byte ones. A count above 2^depth is capped, so the size cannot overflow.
    const std::uint32_t fullCount = 1u << fields.bitsPerPixel;
    const std::uint32_t count =
        fields.colorsUsed == 0 || fields.colorsUsed > fullCount ? fullCount : fields.colorsUsed;
    const auto table = ByteReader(dib).slice(fields.tablesStart, count * fields.paletteEntrySize);
    if (!table) {
        return false;
    }
    info.palette.reserve(count);
    for (std::size_t at = 0; at < table->size(); at += fields.paletteEntrySize) {
        // Entries are stored as blue, green, red, so the bytes are read in reverse.
        info.palette.push_back(opaque((*table)[at + 2], (*table)[at + 1], (*table)[at]));
    }
    info.tablesEnd = fields.tablesStart + table->size();
    return true;
}

}  // namespace

std::optional<DibInfo> readDibInfo(ByteView dib) {
    if (dib.size() < 4) {
        return std::nullopt;
    }
    DibInfo info;
    const std::uint32_t headerSize = ByteReader(dib).u32At(0).value_or(0);
    std::optional<Fields> fields;
    if (headerSize == coreHeaderSize) {
        fields = readCoreHeader(dib);
    } else if (isInfoHeaderSize(headerSize)) {
        fields = readInfoHeader(dib, headerSize, info);
    }
    // A zero width or height has no pixels, and the most negative height could not be negated.
    if (!fields || fields->width < 1 || fields->height == 0 ||
        fields->height == std::numeric_limits<std::int32_t>::min()) {
        return std::nullopt;
    }
    const auto compression = compressionOf(*fields);
    if (!compression) {
        return std::nullopt;
    }
    // A negative height marks rows stored top-down, and the height is kept positive below.
    const bool topDown = fields->height < 0;
    const bool runLength =
        *compression == DibCompression::rle8 || *compression == DibCompression::rle4;
    if (topDown && runLength) {
        return std::nullopt;  // run-length rows only go bottom-up
    }
    if (!readPalette(dib, *fields, info)) {
        return std::nullopt;
    }
    // Both fit an int: the width is positive and the height is not the most negative value.
    info.width = static_cast<int>(fields->width);
    info.height = static_cast<int>(topDown ? -fields->height : fields->height);
    info.topDown = topDown;
    info.bitsPerPixel = fields->bitsPerPixel;
    info.compression = *compression;
    return info;
}

std::size_t dibStride(int width, int bitsPerPixel) {
    const auto bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel);
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which is 3
    // words or 12 bytes.
    return (bits + 31) / 32 * 4;
}

}  // namespace crumvex::picture
