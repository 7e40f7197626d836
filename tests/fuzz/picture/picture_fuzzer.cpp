// libFuzzer target: decodePicture must refuse or decode any bytes without a fault, a leak or an
// allocation past the limits, and whatever it decodes must be a picture the picture box can show.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/image/picture.h"

namespace {

using namespace crumvex::picture;

bool isShowable(const Picture& picture) {
    if (picture.width < 1 || picture.height < 1 || picture.width > maxSide ||
        picture.height > maxSide || picture.frames.empty()) {
        return false;
    }
    const auto frameSize = static_cast<std::size_t>(picture.width) * picture.height;
    if (frameSize * 4 * picture.frames.size() > maxDecodedBytes) {
        return false;
    }
    for (const Frame& frame : picture.frames) {
        if (frame.pixels.size() != frameSize || frame.delayMilliseconds < 0) {
            return false;
        }
    }
    return picture.frames.size() > 1 || picture.frames.front().delayMilliseconds == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const crumvex::ByteView bytes(data, size);
    const auto picture = decodePicture(bytes);
    if (picture && (detectFormat(bytes) == Format::none || !isShowable(*picture))) {
        std::abort();
    }
    return 0;
}
