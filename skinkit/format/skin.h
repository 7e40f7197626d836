#pragma once
// The in-memory skin: what a parsed skin file describes, free of any Win32 type so that the
// parser, its tests and the fuzz target build everywhere.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crumvex::skin {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

// The colour roles, numbered as in the file's colour section; the numbers never change.
enum class ColourRole : std::uint8_t {
    windowTop,
    windowBottom,
    text,
    faceNormalTop,
    faceNormalBottom,
    faceHoverTop,
    faceHoverBottom,
    facePressedTop,
    facePressedBottom,
    faceDisabledTop,
    faceDisabledBottom,
    buttonBorder,
    buttonBorderDefault,
    buttonBorderDisabled,
    buttonText,
    buttonTextDisabled,
    focusMark,
    groupLine,
    groupTitle,
    editFrame,
    editFrameFocused,
    editField,
    editText,
};
inline constexpr std::size_t colourRoleCount = 23;

struct ButtonFont {
    std::string face;  // printable ASCII, at most 31 characters
    int pointSize = 0;
    int weight = 0;
    friend bool operator==(const ButtonFont&, const ButtonFont&) = default;
};

// A small texture laid over the window background, repeated in both directions. Pixels are
// premultiplied, stored B, G, R, A, top row first: the layout of a 32-bit top-down DIB.
struct Tile {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bgraPixels;
};

struct Skin {
    std::array<Rgb, colourRoleCount> colours{};
    int gradientHeight = 2;  // rows over which the window background goes from top to bottom
    int focusInset = 1;      // distance of a button's focus mark from its edge
    std::optional<ButtonFont> buttonFont;
    std::optional<Tile> tile;

    Rgb colour(ColourRole role) const { return colours[static_cast<std::size_t>(role)]; }
};

// The vertical gradient used everywhere: row 0 is `top`, row rows-1 and below are `bottom`,
// each channel interpolated linearly and rounded to nearest. Integer arithmetic only, so a
// screenshot test can predict any pixel.
constexpr Rgb gradientAt(Rgb top, Rgb bottom, int row, int rows) {
    if (rows <= 1 || row <= 0) {
        return top;
    }
    const int last = rows - 1;
    const int y = row < last ? row : last;
    auto mix = [&](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>((a * (last - y) + b * y + last / 2) / last);
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)};
}

inline Rgb windowBackgroundAt(const Skin& skin, int row) {
    return gradientAt(skin.colour(ColourRole::windowTop), skin.colour(ColourRole::windowBottom),
                      row, skin.gradientHeight);
}

}  // namespace crumvex::skin
