#pragma once
// The limits of picture.h, applied to the sizes a file declares before anything is allocated.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "toolkit/picture/picture.h"

namespace crumvex::picture {

// True when a picture of this size with this many frames stays within maxSide and
// maxDecodedBytes. Takes the sizes as a file states them, negative or huge.
bool withinLimits(std::int64_t width, std::int64_t height, std::size_t frames = 1);

// A picture of one frame with delay 0 whose pixels are not yet written: the caller writes every
// one. Nothing beyond the limits.
std::optional<Picture> blankPicture(std::int64_t width, std::int64_t height);

// The same with every pixel `fill`, for decoders that may leave pixels out.
std::optional<Picture> stillPicture(std::int64_t width, std::int64_t height, std::uint32_t fill);

}  // namespace crumvex::picture
