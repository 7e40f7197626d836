// libFuzzer target: decodePicture must refuse or decode any bytes without a fault, a leak or an
// allocation past the limits, and whatever it decodes must be a picture the picture box can show.
// Stopped by its stop check at a question the input picks, it must give nothing, and leave
// nothing behind, wherever in its work that is.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "toolkit/picture/picture.h"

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
    std::size_t asked = 0;
    const auto picture = decodePicture(bytes, [&asked] {
        ++asked;
        return false;
    });
    if (picture && (detectFormat(bytes) == Format::none || !isShowable(*picture))) {
        std::abort();
    }
    if (asked > 0) {
        const std::size_t goOnFor = data[size - 1] % asked;
        std::size_t askedAgain = 0;
        if (decodePicture(bytes, [&] { return askedAgain++ >= goOnFor; })) {
            std::abort();
        }
    }
    return 0;
}
