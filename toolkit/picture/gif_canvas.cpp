#include "toolkit/picture/gif_canvas.h"

#include <algorithm>

#include "toolkit/picture/pixel.h"

namespace crumvex::picture {

GifCanvas::GifCanvas(int width, int height) : width_(width), height_(height) {}

// Positions in a GIF are unsigned, so only the right and bottom edges need clipping.
void GifCanvas::beginFrame(const std::vector<Frame>& frames, FrameArea area, Disposal disposal) {
    area_ = area;
    visible_ = {std::min(area.left, width_), std::min(area.top, height_),
                std::min(area.left + area.width, width_),
                std::min(area.top + area.height, height_)};
    disposal_ = disposal;
    index_ = frames.size();
    beneath_ = backdrop_.frame ? frames[*backdrop_.frame].pixels.data() : nullptr;
    pixels_ = Pixels(rowStart(height_));
    // Every pixel outside the area is the backdrop's; drawRow writes those inside.
    for (int y = 0; y < height_; ++y) {
        if (y >= visible_.top && y < visible_.bottom) {
            copyBackdrop(y, 0, visible_.left);
            copyBackdrop(y, visible_.right, width_);
        } else {
            copyBackdrop(y, 0, width_);
        }
    }
}

void GifCanvas::drawRow(int row, ByteView indices, const FrameColors& colors) {
    const int y = area_.top + row;
    if (y >= visible_.bottom) {
        return;
    }
    std::uint32_t* out = pixels_.data() + rowStart(y);
    bool seeThrough = false;
    for (int x = visible_.left; x < visible_.right; ++x) {
        out[x] = colors[indices[static_cast<std::size_t>(x - area_.left)]];
        seeThrough |= out[x] == transparent;
    }
    // Transparent pixels show the backdrop, which over the empty screen is transparent too. Most
    // rows have none, and are written once.
    if (seeThrough && beneath_ != nullptr) {
        for (int x = visible_.left; x < visible_.right; ++x) {
            if (out[x] == transparent) {
                out[x] = backdropAt(y, x);
            }
        }
    }
}

Pixels GifCanvas::finishFrame() {
    if (disposal_ == Disposal::keep) {
        backdrop_ = {index_, std::nullopt};
    } else if (disposal_ == Disposal::background) {
        backdrop_ = {index_, visible_};
    }
    // Disposed to previous, the next frame is drawn over this one's backdrop.
    return std::move(pixels_);
}

bool GifCanvas::isCleared(int y) const {
    return backdrop_.cleared && y >= backdrop_.cleared->top && y < backdrop_.cleared->bottom;
}

std::uint32_t GifCanvas::backdropAt(int y, int x) const {
    if (isCleared(y) && x >= backdrop_.cleared->left && x < backdrop_.cleared->right) {
        return transparent;
    }
    return beneath_[rowStart(y) + static_cast<std::size_t>(x)];
}

void GifCanvas::copyBackdrop(int y, int from, int to) {
    if (from >= to) {
        return;
    }
    std::uint32_t* out = pixels_.data() + rowStart(y);
    if (beneath_ != nullptr) {
        std::copy(beneath_ + rowStart(y) + from, beneath_ + rowStart(y) + to, out + from);
    } else {
        std::fill(out + from, out + to, transparent);
    }
    if (isCleared(y)) {
        const int left = std::max(from, backdrop_.cleared->left);
        const int right = std::min(to, backdrop_.cleared->right);
        if (left < right) {
            std::fill(out + left, out + right, transparent);
        }
    }
}

}  // namespace crumvex::picture
