/*
 * Answers the messages a skinned parent gets for its controls. For WM_CTLCOLOR* the program's own
 * handler runs first. colourControl then keeps any text colour the program set and returns either
 * the shared edit field brush or the background brush lined up with the nearest backdrop; when it
 * has no brush, the program's answer stands. WM_ERASEBKGND is painted with that backdrop's
 * background.
 */
#include "skinkit/dll/parent_colours.h"

#include "skinkit/dll/subclass_proc.h"
#include "common/win32_handles.h"

namespace crumvex::skin {
namespace {

bool isGroupBox(HWND window) {
    return isClass(window, L"Button") &&
           (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The program's own handler has run; a text colour still at the system default is ours.
void keepProgramTextColourElse(HDC dc, COLORREF skinColour) {
    if (GetTextColor(dc) == GetSysColor(COLOR_WINDOWTEXT)) {
        SetTextColor(dc, skinColour);
    }
}

LRESULT colourEditField(const Palette& palette, HDC dc) {
    keepProgramTextColourElse(dc, palette.colour(ColourRole::editText));
    SetBkColor(dc, palette.colour(ColourRole::editField));
    return reinterpret_cast<LRESULT>(palette.editFieldBrush());
}

std::optional<LRESULT> colourControl(Kit& kit, HWND parent, UINT message, HDC dc, HWND control) {
    const Palette& palette = kit.palette();
    // This check comes before the backdrop lookup, so an edit box gets the skin's field colours
    // even in a window that owns no background.
    if (message == WM_CTLCOLOREDIT || isClass(control, L"Edit")) {  // read-only ones ask STATIC
        return colourEditField(palette, dc);
    }
    // Other controls are coloured only inside a skinned backdrop; anywhere else the program's
    // answer stands.
    SkinnedWindow* owner = kit.backgroundOwnerOf(parent);
    if (!owner) {
        return std::nullopt;
    }
    keepProgramTextColourElse(
        dc, palette.colour(isGroupBox(control) ? ColourRole::groupTitle : ColourRole::text));
    // Text cells stay see-through; the colour is only for controls that insist on opaque text.
    POINT middle{0, 0};
    MapWindowPoints(control, owner->window, &middle, 1);
    SetBkColor(dc, toColourRef(windowBackgroundAt(palette.skin(), middle.y)));
    SetBkMode(dc, TRANSPARENT);
    HBRUSH brush =
        alignedBackgroundBrush(dc, control, owner->window, owner->background, palette.skin());
    // With no brush, the program's own result is used.
    if (!brush) {
        return std::nullopt;
    }
    return reinterpret_cast<LRESULT>(brush);
}

}  // namespace

bool isClass(HWND window, const wchar_t* className) {
    wchar_t name[64] = {};
    // A class name longer than the 64-character buffer is cut short, so it cannot match a shorter
    // name.
    return GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 &&
           lstrcmpiW(name, className) == 0;
}

COLORREF programTextColour(HDC dc, HWND control, COLORREF fallback) {
    // The DC state is saved and restored, so whatever the parent's handler changes in the DC does
    // not stay on the caller's DC.
    const SavedDcState restore(dc);
    // The brush the parent returns is ignored; only the text colour its handler leaves in the DC
    // is read.
    SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(control));
    const COLORREF chosen = GetTextColor(dc);
    return chosen == GetSysColor(COLOR_WINDOWTEXT) ? fallback : chosen;
}

std::optional<LRESULT> answerAsParent(Kit& kit, HWND parent, UINT message, WPARAM wParam,
                                      LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORDLG: {
            // The program's handler first, so that the text colour it sets stays.
            const LRESULT programs = callNext(parent, message, wParam, lParam);
            // For WM_CTLCOLORDLG, lParam is the dialog itself, so the parent takes the place of
            // the control.
            HWND control = message == WM_CTLCOLORDLG ? parent : reinterpret_cast<HWND>(lParam);
            const auto ours =
                colourControl(kit, parent, message, reinterpret_cast<HDC>(wParam), control);
            return ours ? *ours : programs;
        }
        case WM_ERASEBKGND: {
            SkinnedWindow* owner = kit.backgroundOwnerOf(parent);
            // Returning nothing leaves the message to the caller's usual handling.
            if (!owner || !wParam) {
                return std::nullopt;
            }
            paintBackground(reinterpret_cast<HDC>(wParam), parent, owner->window, owner->background,
                            kit.palette().skin());
            // A nonzero result tells the sender that the background is erased.
            return 1;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace crumvex::skin
