/*
 * Checks the sizes a file declares against maxSide and maxDecodedBytes, and builds one-frame
 * pictures only for sizes that pass, so no pixel buffer is ever allocated for a size beyond the
 * limits.
 */
#include "toolkit/picture/limits.h"

#include <algorithm>

namespace crumvex::picture {

bool withinLimits(std::int64_t width, std::int64_t height, std::size_t frames) {
    if (width < 1 || height < 1 || width > maxSide || height > maxSide || frames < 1) {
        return false;
    }
    // Both sides are at most maxSide, so one frame's size cannot overflow.
    const auto frameBytes = static_cast<std::size_t>(width * height) * 4;
    // Dividing, rather than multiplying frames by frameBytes, keeps a huge frame count from
    // overflowing: with 64 MiB, a 4096x4096 frame allows exactly one frame, and a 16384x16384
    // frame gives a quotient of 0, so it fails.
    return frames <= maxDecodedBytes / frameBytes;
}

std::optional<Picture> blankPicture(std::int64_t width, std::int64_t height) {
    if (!withinLimits(width, height)) {
        return std::nullopt;
    }
    Picture picture{static_cast<int>(width), static_cast<int>(height), {}};
    // The pixel vector's allocator leaves elements uninitialised, so the caller must write every
    // pixel.
    picture.frames.push_back({Pixels(static_cast<std::size_t>(width * height)), 0});
    return picture;
}

std::optional<Picture> stillPicture(std::int64_t width, std::int64_t height, std::uint32_t fill) {
    auto picture = blankPicture(width, height);
    if (picture) {
        std::ranges::fill(picture->frames.front().pixels, fill);
    }
    return picture;
}

}  // namespace crumvex::picture
