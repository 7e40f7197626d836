#pragma once
// Device-independent bitmaps: the header, masks, palette and pixel rows shared by BMP files and
// the images inside icons and cursors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/picture/picture.h"

namespace crumvex::picture {

enum class DibCompression { none, rle8, rle4, bitfields };

struct DibInfo {
    int width = 0;
    int height = 0;  // rows in the pixel data; an icon states twice its picture's height
    bool topDown = false;
    int bitsPerPixel = 0;
    DibCompression compression = DibCompression::none;
    // Red, green, blue and alpha masks of 16- and 32-bit pixels; a zero alpha mask means opaque.
    std::array<std::uint32_t, 4> masks{};
    std::vector<std::uint32_t> palette;  // opaque colours of 1-, 4- and 8-bit pixels
    std::size_t tablesEnd = 0;           // where the header, masks and palette end
};

// Reads the header at the start of `dib` and the masks and palette after it. Nothing for a header
// of unknown size, an impossible combination of fields, or tables that leave the bytes.
std::optional<DibInfo> readDibInfo(ByteView dib);

// Bytes per row: rows are padded to four bytes.
std::size_t dibStride(int width, int bitsPerPixel);

struct DibImage {
    Picture picture;
    bool usesAlpha = false;  // false also when the alpha channel is all zero, taken as opaque
};

// Decodes info.height rows of pixels from `pixels`, which starts at the first row.
std::optional<DibImage> decodeDibPixels(const DibInfo& info, ByteView pixels,
                                        const StopCheck& stop);

// Run-length encoded rows (bottom-up, 8 or 4 bits per pixel). Pixels the codes skip stay
// transparent; false when a code reaches past the data or the end-of-bitmap code is missing.
// Also false when the stop check ends it.
bool decodeDibRle(const DibInfo& info, ByteView data, std::span<std::uint32_t> pixels,
                  const StopCheck& stop);

}  // namespace crumvex::picture
