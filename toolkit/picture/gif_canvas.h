#pragma once
// The logical screen of an animated GIF. Every frame is composed straight into pixels of its own
// from what the previous frame's disposal left, which is an earlier frame or the empty screen: no
// screen is kept beside the frames and copied out for each.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "toolkit/picture/picture.h"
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

// The colour of each index of a frame. The transparent index and indices past the colour table
// are 0, transparent, and leave the screen beneath as it is; GIF colours themselves are opaque.
using FrameColors = std::array<std::uint32_t, 256>;

class GifCanvas {
  public:
    GifCanvas(int width, int height);

    // Starts a frame covering `area` over what the previous frame left. `frames` are the frames
    // finished so far, each appended as it was finished; the screen beneath may be one of them.
    // The parts of the area outside the screen are clipped.
    void beginFrame(const std::vector<Frame>& frames, FrameArea area, Disposal disposal);

    // Draws row `row` of the frame: one index a column of the frame's area.
    void drawRow(int row, ByteView indices, const FrameColors& colors);

    // The frame as shown, once each of its rows was drawn. The next frame begins over what this
    // one's disposal leaves.
    Pixels finishFrame();

  private:
    struct Bounds {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    // What a frame is drawn over: a frame finished earlier (none: the empty screen), with the
    // area of a frame disposed to the background cleared.
    struct Backdrop {
        std::optional<std::size_t> frame;
        std::optional<Bounds> cleared;
    };

    std::size_t rowStart(int y) const { return static_cast<std::size_t>(y) * width_; }
    bool isCleared(int y) const;
    std::uint32_t backdropAt(int y, int x) const;  // only when there is a backdrop frame
    // Columns [from, to) of row y of the backdrop, into the same place of the frame.
    void copyBackdrop(int y, int from, int to);

    int width_;
    int height_;
    FrameArea area_;
    Bounds visible_;  // the area clipped to the screen
    Disposal disposal_ = Disposal::keep;
    std::size_t index_ = 0;  // where the frame begun goes among the frames
    Backdrop backdrop_;
    const std::uint32_t* beneath_ = nullptr;  // the backdrop frame's pixels; none: transparent
    Pixels pixels_;
};

}  // namespace crumvex::picture
