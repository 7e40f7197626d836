/*
 * Composes the frames of an animated GIF on one screen-sized pixel buffer that starts all
 * transparent. Each frame opens with beginFrame, which first carries out the disposal the previous
 * frame asked for, then drawRow paints the frame's rows over what remains; pixels() is read once a
 * frame's rows are drawn.
 */
#include "toolkit/image/gif_canvas.h"

#include <algorithm>

#include "toolkit/image/pixel.h"

namespace crumvex::picture {

GifCanvas::GifCanvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), transparent) {}

// Positions in a GIF are unsigned, so only the right and bottom edges need clipping.
void GifCanvas::beginFrame(FrameArea area, Disposal disposal) {
    // The area and disposal still belong to the previous frame here, since they are replaced only
    // below.
    if (disposal_ == Disposal::background) {
        const int right = std::min(area_.left + area_.width, width_);
        const int bottom = std::min(area_.top + area_.height, height_);
        for (int y = area_.top; y < bottom; ++y) {
            for (int x = area_.left; x < right; ++x) {
                pixels_[static_cast<std::size_t>(y) * width_ + x] = transparent;
            }
        }
    } else if (disposal_ == Disposal::previous) {
        // The swap brings back the copy taken when that frame began, and the frame's own pixels go
        // to beforeFrame_, which is overwritten before it is read again.
        pixels_.swap(beforeFrame_);
    }
    area_ = area;
    disposal_ = disposal;
    if (disposal == Disposal::previous) {
        beforeFrame_ = pixels_;
    }
}

void GifCanvas::drawRow(int row, ByteView indices, std::span<const std::uint32_t> colors,
                        std::optional<std::uint8_t> transparentIndex) {
    const int y = area_.top + row;
    if (y >= height_) {
        return;
    }
    const auto screenRow = std::span(pixels_).subspan(static_cast<std::size_t>(y) * width_, width_);
    // A frame that starts past the right edge gives a negative count, so no column is drawn.
    const int columns = std::min(area_.width, width_ - area_.left);
    for (int x = 0; x < columns; ++x) {
        const std::uint8_t index = indices[static_cast<std::size_t>(x)];
        if (index != transparentIndex && index < colors.size()) {
            screenRow[static_cast<std::size_t>(area_.left + x)] = colors[index];
        }
    }
}

}  // namespace crumvex::picture
