#pragma once
// Packing of the decoded pixels: 0xAARRGGBB with straight alpha.

#include <cstdint>

namespace crumvex::picture {

inline constexpr std::uint32_t argb(std::uint32_t alpha, std::uint32_t red, std::uint32_t green,
                                    std::uint32_t blue) {
    return alpha << 24 | red << 16 | green << 8 | blue;
}

inline constexpr std::uint32_t opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return argb(0xFF, red, green, blue);
}

inline constexpr std::uint32_t transparent = 0;
inline constexpr std::uint32_t alphaMask = 0xFF000000u;

}  // namespace crumvex::picture
