#pragma once
// Builds bitmaps, BMP files and icon files byte by byte, so that a test can state every field.

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/text.h"

namespace crumvex::picture::test {

// Compression codes of the info header.
inline constexpr std::uint32_t biRgb = 0;
inline constexpr std::uint32_t biRle8 = 1;
inline constexpr std::uint32_t biRle4 = 2;
inline constexpr std::uint32_t biBitfields = 3;
inline constexpr std::uint32_t biJpeg = 4;

struct DibParts {
    std::uint32_t headerSize = 40;  // 12 writes the core header with 16-bit sizes
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = biRgb;
    std::optional<std::uint32_t> colorsUsed;  // defaults to the palette's size
    std::vector<std::uint32_t> masks;         // after a 40-byte header, else inside the header
    std::vector<std::uint32_t> palette;       // 0xRRGGBB, written as four (three for core) bytes
    Bytes pixels;
};

// Header, masks, palette and pixels, one after another.
Bytes dibBytes(const DibParts& parts);

// A BMP file of the DIB; the pixel offset defaults to where the pixels are.
Bytes bmpFile(const DibParts& parts, std::optional<std::uint32_t> pixelOffset = std::nullopt);

struct IconEntry {
    Bytes image;
    std::optional<std::uint32_t> offset;  // defaults to where the image is stored
    std::optional<std::uint32_t> size;    // defaults to the image's size
};

// An icon (type 1) or cursor (type 2) file with the images stored after the directory.
Bytes iconFile(std::uint16_t type, const std::vector<IconEntry>& entries);

}  // namespace crumvex::picture::test
