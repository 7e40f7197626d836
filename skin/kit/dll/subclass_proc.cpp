#include "skin/kit/dll/subclass_proc.h"

#include "skin/kit/dll/button_painter.h"
#include "skin/kit/dll/edit_frame.h"
#include "skin/kit/dll/kit.h"
#include "skin/kit/dll/parent_colors.h"
#include "skin/kit/dll/win32_handles.h"

namespace crumvex::skin {
namespace {

void repaintNow(HWND window) {
    if (IsWindow(window)) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

// The standard button procedure paints straight to the screen while it handles some
// messages. Hiding the button from it for that moment (its paint code skips invisible
// windows) and repainting with the kit afterwards keeps the standard look from flashing.
// WM_SETREDRAW goes straight to DefWindowProc, which is where the button procedure would pass
// it: DefSubclassProc may run only once per message, or later subclasses are skipped.
LRESULT withoutStandardPaint(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool visible = (GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible) {
        DefWindowProcW(button, WM_SETREDRAW, FALSE, 0);
    }
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    if (visible && IsWindow(button)) {
        DefWindowProcW(button, WM_SETREDRAW, TRUE, 0);
    }
    repaintNow(button);
    return result;
}

// For messages whose handling may call back into the program (notifications), the button
// stays visible throughout and is repainted afterwards.
LRESULT repaintAfter(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    repaintNow(button);
    return result;
}

void paintButton(HDC dc, SkinnedWindow& state, Kit& kit) {
    if (!dc) {
        return;
    }
    if ((GetWindowLongPtrW(state.window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX) {
        paintGroupBox(dc, state.window, kit);
    } else {
        paintPushButton(dc, state.window, state.hovering, kit.palette());
    }
}

LRESULT buttonProc(Kit& kit, SkinnedWindow& state, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND button = state.window;
    const auto style = GetWindowLongPtrW(button, GWL_STYLE);
    if ((style & BS_TYPEMASK) == BS_GROUPBOX) {
        // A group box is also a container, with labels and see-through children of its own.
        if (message == WM_ERASEBKGND && !groupBoxOwnsInterior(button)) {
            return 1;
        }
        if (const auto answer = answerAsParent(kit, button, message, wParam, lParam)) {
            return *answer;
        }
    }
    switch (message) {
        case WM_PAINT: {
            const PaintDc dc(button);
            paintButton(dc.get(), state, kit);
            return 0;
        }
        case WM_PRINTCLIENT:
            paintButton(reinterpret_cast<HDC>(wParam), state, kit);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_MOUSEMOVE:
            if (!state.hovering) {
                state.hovering = true;
                TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, button, 0};
                TrackMouseEvent(&track);
                return repaintAfter(button, message, wParam, lParam);
            }
            break;
        case WM_MOUSELEAVE:
            state.hovering = false;
            return repaintAfter(button, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            return (style & BS_NOTIFY) ? repaintAfter(button, message, wParam, lParam)
                                       : withoutStandardPaint(button, message, wParam, lParam);
        case BM_SETSTATE:
        case BM_SETSTYLE:
        case BM_SETCHECK:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_SETFONT:
        case WM_UPDATEUISTATE:
        case WM_SYSCOLORCHANGE:
            return withoutStandardPaint(button, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CAPTURECHANGED:
        case BM_CLICK:
            return repaintAfter(button, message, wParam, lParam);
        default:
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

LRESULT editProc(Kit& kit, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCPAINT:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
        case WM_STYLECHANGED: {
            const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
            if (IsWindow(edit)) {
                paintEditFrame(edit, kit.palette());
            }
            return result;
        }
        default:
            return DefSubclassProc(edit, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK skinSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR stateData) {
    Kit* kit = activeKit();
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, skinSubclassProc, kSkinSubclassId);
        if (kit) {
            kit->forget(window);  // frees the state behind stateData
        }
        return DefSubclassProc(window, message, wParam, lParam);
    }
    auto* state = reinterpret_cast<SkinnedWindow*>(stateData);
    if (!kit || !state) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    switch (state->role) {
        case WindowRole::backdrop:
            if (const auto answer = answerAsParent(*kit, window, message, wParam, lParam)) {
                return *answer;
            }
            return DefSubclassProc(window, message, wParam, lParam);
        case WindowRole::button:
            return buttonProc(*kit, *state, message, wParam, lParam);
        case WindowRole::edit:
            return editProc(*kit, window, message, wParam, lParam);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace crumvex::skin
