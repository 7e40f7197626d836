#pragma once
// Pictures as the picture box shows them: the formats it recognises and one decoder for all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/text.h"

namespace crumvex::picture {

// Limits every decoder keeps. They are checked against the sizes a file declares before any
// pixel buffer is allocated, so a lying header costs nothing.
inline constexpr int maxSide = 16384;
inline constexpr std::size_t maxDecodedBytes = 64 * 1024 * 1024;  // width * height * 4 * frames

enum class Format { none, bmp, jpeg, ico, cur, gif, pcx };

// Recognises a picture by its first six bytes; fewer than six bytes are no picture.
Format detectFormat(ByteView bytes);

// width * height pixels, rows top-down, each 0xAARRGGBB with straight alpha: in memory on a
// little-endian machine the bytes B, G, R, A of a 32-bit top-down DIB.
struct Frame {
    std::vector<std::uint32_t> pixels;
    int delayMilliseconds = 0;
};

// Every frame is the whole canvas as it is shown; a still picture has one frame with delay 0.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Frame> frames;
};

// Nothing when the bytes are no picture of a known format, are damaged, or exceed the limits.
std::optional<Picture> decodePicture(ByteView bytes);

}  // namespace crumvex::picture
