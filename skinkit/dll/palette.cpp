/*
 * Builds a Palette's GDI objects from a Skin: the edit field brush and the optional caption font.
 * Also gives the fill and frame helpers, which paint through the DC brush.
 */
#include "skinkit/dll/palette.h"

#include <string>

namespace crumvex::skin {
namespace {

UniqueFont createButtonFont(const std::optional<ButtonFont>& font) {
    if (!font) {
        return {};
    }
    const WindowDc screen(nullptr);
    // Converts points to pixels with the screen's vertical DPI, or 96 when no screen DC is
    // available. The negative height asks for the character height. Example: 9 points at 96 DPI is
    // -MulDiv(9, 96, 72) = -12.
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    const std::wstring face(font->face.begin(), font->face.end());  // printable ASCII only
    return UniqueFont(CreateFontW(-MulDiv(font->pointSize, dpi, 72), 0, 0, 0, font->weight, FALSE,
                                  FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                  face.c_str()));
}

}  // namespace

// skin_ is declared first, so it is moved in before the brush and font are made from it. Putting
// the members in another order would read from a moved-from skin.
Palette::Palette(Skin skin)
    : skin_(std::move(skin)),
      editField_(CreateSolidBrush(toColourRef(skin_.colour(ColourRole::editField)))),
      buttonFont_(createButtonFont(skin_.buttonFont)) {}

void fillSolid(HDC dc, const RECT& area, COLORREF color) {
    // The DC brush colour is put back, so the caller's DC is left as it was found.
    const COLORREF previous = SetDCBrushColor(dc, color);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

void frameSolid(HDC dc, const RECT& area, COLORREF color) {
    const COLORREF previous = SetDCBrushColor(dc, color);
    FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, previous);
}

}  // namespace crumvex::skin
