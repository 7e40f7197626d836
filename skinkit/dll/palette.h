#pragma once
// The GDI side of a skin: colours as COLORREFs and the few objects that every window shares.

#include <windows.h>

#include "common/win32_handles.h"
#include "skinkit/format/skin.h"

namespace crumvex::skin {

constexpr COLORREF toColourRef(Rgb c) {
    return RGB(c.r, c.g, c.b);
}

class Palette {
  public:
    explicit Palette(Skin skin);

    const Skin& skin() const { return skin_; }
    COLORREF colour(ColourRole role) const { return toColourRef(skin_.colour(role)); }
    HBRUSH editFieldBrush() const { return editField_.get(); }
    // The skin's caption font, or null when the skin names none.
    HFONT buttonFont() const { return buttonFont_.get(); }

  private:
    Skin skin_;
    UniqueBrush editField_;
    UniqueFont buttonFont_;
};

// Fills `area` with one colour through the DC brush, which needs no GDI object of its own.
void fillSolid(HDC dc, const RECT& area, COLORREF color);
// A 1-pixel outline just inside `area`.
void frameSolid(HDC dc, const RECT& area, COLORREF color);

}  // namespace crumvex::skin
