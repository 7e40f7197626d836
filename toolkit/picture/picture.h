#pragma once
// Pictures as the picture box shows them: the formats it recognises and one decoder for all.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/text.h"

namespace crumvex::picture {

// Limits every decoder keeps. They are checked against the sizes a file declares before any
// pixel buffer is allocated, so a lying header costs nothing.
inline constexpr int maxSide = 16384;
#ifdef CRUMVEX_FUZZ_LIMITS
// The fuzz build keeps the same checks with 64 KiB of pixels (128x128, or 16384x1): every path of
// the decoders is still reached, and as each input's work is bounded that much tighter the fuzzer
// runs far more of them.
inline constexpr std::size_t maxDecodedBytes = 64 * 1024;
#else
inline constexpr std::size_t maxDecodedBytes = 64 * 1024 * 1024;  // width * height * 4 * frames
#endif
inline constexpr std::int64_t maxPixels = maxDecodedBytes / 4;  // of one picture or all frames

enum class Format { none, bmp, jpeg, ico, cur, gif, pcx };

// Recognises a picture by its first six bytes; fewer than six bytes are no picture.
Format detectFormat(ByteView bytes);

// Leaves the elements a vector grows by uninitialised: the decoders write every pixel they keep,
// and clearing megabytes first only to overwrite them costs time.
template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
  public:
    using std::allocator<T>::allocator;

    template <typename U>
    void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments) {
        std::construct_at(place, std::forward<Arguments>(arguments)...);
    }
};

// width * height pixels, rows top-down, each 0xAARRGGBB with straight alpha: in memory on a
// little-endian machine the bytes B, G, R, A of a 32-bit top-down DIB.
using Pixels = std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>>;

struct Frame {
    Pixels pixels;
    int delayMilliseconds = 0;
};

// Every frame is the whole canvas as it is shown; a still picture has one frame with delay 0.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Frame> frames;
};

// Asked between pieces of a decoder's work (a row, a block of compressed data, a scan of a
// JPEG): once it answers true the decoding ends and gives nothing. The limits bound the pixels a
// file declares; this bounds the time its work may take, however the data is made. An empty one
// never stops.
using StopCheck = std::function<bool()>;

// Nothing when the bytes are no picture of a known format, are damaged, exceed the limits, or
// the stop check ended the decoding.
std::optional<Picture> decodePicture(ByteView bytes, const StopCheck& stop = {});

// Multiplies each pixel's colour by its alpha, as the screen's blending takes it.
void premultiply(Picture& picture);

// True when the stop check is there and says stop.
inline bool stopped(const StopCheck& stop) {
    return stop && stop();
}

}  // namespace crumvex::picture
