// libFuzzer target: the skin file parser must reject or accept any bytes without a fault, and
// whatever it accepts must lie within its own limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "skinkit/format/skin_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace crumvex::skin;
    const auto skin = parseSkin(std::span<const std::uint8_t>(data, size));
    if (!skin) {
        return 0;
    }
    const bool withinLimits =
        skin->gradientHeight >= minGradientHeight && skin->gradientHeight <= maxGradientHeight &&
        skin->focusInset >= 1 && skin->focusInset <= maxFocusInset &&
        (!skin->tile || skin->tile->bgraPixels.size() ==
                            static_cast<std::size_t>(skin->tile->width * skin->tile->height * 4)) &&
        (!skin->buttonFont ||
         (!skin->buttonFont->face.empty() && skin->buttonFont->face.size() <= maxFontFaceLength));
    if (!withinLimits) {
        std::abort();
    }
    return 0;
}
