#pragma once
// Writes GIF files with giflib's encoder, so that a test states each frame's position, colours,
// disposal, delay and transparency exactly.

#include <gif_lib.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/text.h"

namespace crumvex::picture::test {

struct GifFrameParts {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<std::uint8_t> indices;  // width * height colour indices, rows top-down
    std::vector<std::uint32_t> colors;  // a local colour table (0xRRGGBB) when not empty
    int disposal = DISPOSAL_UNSPECIFIED;
    int delayCentiseconds = 0;
    std::optional<std::uint8_t> transparentIndex;
    bool interlaced = false;
};

// A GIF89a file: the screen with its global colour table, then the frames, then the trailer.
Bytes gifFile(int width, int height, const std::vector<std::uint32_t>& globalColors,
              const std::vector<GifFrameParts>& frames);

}  // namespace crumvex::picture::test
