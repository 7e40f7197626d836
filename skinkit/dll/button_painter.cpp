/*
 * Draws push buttons and group boxes in the skin's colours onto a DC the caller supplies.
 * paintPushButton reads the button's enabled, pushed, focus and default-style state and picks face
 * and border roles from it. It then draws the border, fills the face with a vertical gradient,
 * marks focus and draws the caption in the control's own font. paintGroupBox fills behind its
 * title row, or behind its whole client area when groupBoxOwnsInterior says so, with the nearest
 * skinned backdrop's background, draws the frame line through the middle of that row, and paints
 * the title over a patch of background so the line stops at the text.
 */
#include "skinkit/dll/button_painter.h"

#include <algorithm>
#include <string>

#include "skinkit/dll/parent_colours.h"
#include "common/win32_handles.h"

namespace crumvex::skin {
namespace {

// The top and bottom roles of the face gradient, chosen together by state in paintPushButton.
struct FaceColours {
    ColourRole top;
    ColourRole bottom;
};

// Rows of one colour are filled together, so a gentle gradient costs a handful of fills.
void fillVerticalGradient(HDC dc, const RECT& area, Rgb top, Rgb bottom) {
    const int rows = area.bottom - area.top;
    int runStart = 0;
    // A run starts at runStart and grows while the colour at `row` matches the run's colour. The
    // last row always closes it. Example: 4 rows where rows 0-1 give colour A and rows 2-3 give B.
    // At row 1 the run goes on. Row 2 differs, so rows 0..1 are filled and runStart becomes 2. Row
    // 3 goes on, and row 4 closes rows 2..3. An area with no rows fills nothing, because the loop
    // never runs.
    for (int row = 1; row <= rows; ++row) {
        const Rgb runColour = gradientAt(top, bottom, runStart, rows);
        if (row < rows && gradientAt(top, bottom, row, rows) == runColour) {
            continue;
        }
        const RECT run{area.left, area.top + runStart, area.right, area.top + row};
        fillSolid(dc, run, toColourRef(runColour));
        runStart = row;
    }
}

std::wstring windowText(HWND window) {
    // One extra slot holds the terminator that GetWindowTextW writes. The string is then cut to
    // the count the call reports, so it may be shorter than the length asked for first. A negative
    // length is taken as zero.
    std::wstring text(static_cast<std::size_t>(std::max(GetWindowTextLengthW(window), 0)) + 1,
                      L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HFONT fontOf(HWND control, HFONT skinFont) {
    // The order is the control's own WM_GETFONT font, then the skin's font, then the stock GUI
    // font. Group boxes pass a null skin font, so they skip the skin's font.
    if (auto own = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) {
        return own;
    }
    return skinFont ? skinFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

UINT prefixFlags(HWND control) {
    // While the window's UI state hides keyboard cues, the & prefix is still taken out of the text
    // but not drawn as an underline.
    return (SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0;
}

void drawCaption(HDC dc, HWND button, RECT area, const Palette& palette, COLORREF color) {
    const std::wstring text = windowText(button);
    if (text.empty()) {
        return;
    }
    const SelectedObject font(dc, fontOf(button, palette.buttonFont()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    const UINT flags = DT_CENTER | prefixFlags(button);
    // Vertical centring only works for single-line text, so the wrapped height is measured with
    // DT_CALCRECT and the top is moved down by half the spare space. Example: a 40-row area with
    // 26 rows of text moves down 7. Text taller than the area keeps its top.
    if (GetWindowLongPtrW(button, GWL_STYLE) & BS_MULTILINE) {
        RECT measured = area;
        DrawTextW(dc, text.c_str(), -1, &measured, flags | DT_WORDBREAK | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        area.top += std::max(0L, (area.bottom - area.top - height) / 2);
        DrawTextW(dc, text.c_str(), -1, &area, flags | DT_WORDBREAK);
    } else {
        DrawTextW(dc, text.c_str(), -1, &area, flags | DT_SINGLELINE | DT_VCENTER);
    }
}

}  // namespace

void paintPushButton(HDC dc, HWND button, bool hovering, const Palette& palette) {
    RECT bounds{};
    GetClientRect(button, &bounds);
    if (IsRectEmpty(&bounds)) {
        return;
    }
    const Skin& skin = palette.skin();
    const bool enabled = IsWindowEnabled(button);
    // `hovering` comes from the caller. Pressed and focused are only shown for an enabled button.
    const bool pressed = enabled && (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    const bool focused = enabled && GetFocus() == button;
    const bool isDefault = (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;

    // Disabled wins over pressed, and pressed wins over hover, so a held button keeps its pressed
    // look while the mouse moves over it.
    const FaceColours face =
        !enabled   ? FaceColours{ColourRole::faceDisabledTop, ColourRole::faceDisabledBottom}
        : pressed  ? FaceColours{ColourRole::facePressedTop, ColourRole::facePressedBottom}
        : hovering ? FaceColours{ColourRole::faceHoverTop, ColourRole::faceHoverBottom}
                   : FaceColours{ColourRole::faceNormalTop, ColourRole::faceNormalBottom};
    const ColourRole border = !enabled    ? ColourRole::buttonBorderDisabled
                              : isDefault ? ColourRole::buttonBorderDefault
                                          : ColourRole::buttonBorder;

    frameSolid(dc, bounds, palette.colour(border));
    // The gradient fills the area inside the 1-pixel border, so the frame is not painted over.
    RECT inside = bounds;
    InflateRect(&inside, -1, -1);
    fillVerticalGradient(dc, inside, skin.colour(face.top), skin.colour(face.bottom));

    if (focused) {
        RECT mark = bounds;
        // The focus mark sits focusInset pixels in from the edge. A large inset on a small button
        // leaves an empty rectangle, and then no mark is drawn.
        InflateRect(&mark, -skin.focusInset, -skin.focusInset);
        if (!IsRectEmpty(&mark)) {
            frameSolid(dc, mark, palette.colour(ColourRole::focusMark));
        }
    }

    RECT captionArea = bounds;
    // The side padding is focusInset + 2, but the top and bottom padding is at most 3, so a large
    // inset does not squeeze the caption's height. Example: focusInset 4 gives 6 at left and right
    // and 3 at top and bottom.
    const int padding = skin.focusInset + 2;
    InflateRect(&captionArea, -padding, -std::min(padding, 3));
    if (pressed) {
        // While the button is pushed, the caption moves one pixel right and down.
        OffsetRect(&captionArea, 1, 1);
    }
    drawCaption(dc, button, captionArea, palette,
                palette.colour(enabled ? ColourRole::buttonText : ColourRole::buttonTextDisabled));
}

bool groupBoxOwnsInterior(HWND box) {
    return GetWindow(box, GW_CHILD) != nullptr ||
           (GetWindowLongPtrW(GetParent(box), GWL_STYLE) & WS_CLIPCHILDREN);
}

void paintGroupBox(HDC dc, HWND box, Kit& kit) {
    RECT bounds{};
    GetClientRect(box, &bounds);
    if (IsRectEmpty(&bounds)) {
        return;
    }
    const Palette& palette = kit.palette();
    const SelectedObject font(dc, fontOf(box, nullptr));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The title row is as tall as the font, but no taller than the client area, so a very short
    // box does not paint outside itself.
    const int lineHeight = std::min<int>(metrics.tmHeight, bounds.bottom);

    SkinnedWindow* owner = kit.backgroundOwnerOf(box);
    // Uses the nearest skinned backdrop's brush, lined up with that backdrop. With no backdrop it
    // fills plainly in the skin's windowTop colour.
    auto fillBackground = [&](const RECT& area) {
        if (owner) {
            paintBackground(dc, box, owner->window, owner->background, palette.skin(), &area);
        } else {
            fillSolid(dc, area, palette.colour(ColourRole::windowTop));
        }
    };
    const RECT titleStrip{0, 0, bounds.right, lineHeight};
    // When siblings might show through the interior, only the title row is filled.
    fillBackground(groupBoxOwnsInterior(box) ? bounds : titleStrip);

    RECT frame = bounds;
    // The frame's top edge runs through the middle of the title row.
    frame.top = lineHeight / 2;
    frameSolid(dc, frame, palette.colour(ColourRole::groupLine));

    const std::wstring title = windowText(box);
    if (title.empty()) {
        return;
    }
    const COLORREF titleColour =
        IsWindowEnabled(box) ? programTextColour(dc, box, palette.colour(ColourRole::groupTitle))
                             : palette.colour(ColourRole::buttonTextDisabled);
    const UINT flags = DT_SINGLELINE | DT_LEFT | DT_TOP | prefixFlags(box);
    // The title is inset 8 pixels from each side. The max stops the right edge from passing the
    // left on a box narrower than 16.
    RECT text{8, 0, std::max(8L, bounds.right - 8), lineHeight};
    DrawTextW(dc, title.c_str(), -1, &text, flags | DT_CALCRECT);
    // DT_CALCRECT widens the rectangle to fit the text, which may go past the inset. Clipping it
    // back keeps the patch and the text inside the box.
    text.right = std::min(text.right, bounds.right - 8);
    // A 2-pixel margin of background on each side breaks the frame line around the title.
    fillBackground(RECT{text.left - 2, 0, text.right + 2, lineHeight});
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, titleColour);
    DrawTextW(dc, title.c_str(), -1, &text, flags);
}

}  // namespace crumvex::skin
