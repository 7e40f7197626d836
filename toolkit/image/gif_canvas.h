#pragma once
// The logical screen of an animated GIF: frames are drawn onto it one after another, and each
// frame's disposal decides what the next one is drawn over.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "toolkit/text.h"

namespace crumvex::picture {

enum class Disposal {
    keep,        // leave the frame in place (also when the file names none or an unknown one)
    background,  // clear the frame's area to transparent, as browsers do
    previous,    // restore the screen to what it was before the frame
};

struct FrameArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class GifCanvas {
  public:
    GifCanvas(int width, int height);

    // Disposes of the previous frame and prepares for one covering `area`.
    void beginFrame(FrameArea area, Disposal disposal);

    // Draws row `row` of the current frame: colour indices into `colors`. The transparent index
    // and indices past the colour table leave the screen as it is; parts outside the screen are
    // clipped.
    void drawRow(int row, ByteView indices, std::span<const std::uint32_t> colors,
                 std::optional<std::uint8_t> transparentIndex);

    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
    std::vector<std::uint32_t> beforeFrame_;  // kept only for a frame disposed to previous
    FrameArea area_;
    Disposal disposal_ = Disposal::keep;
};

}  // namespace crumvex::picture
