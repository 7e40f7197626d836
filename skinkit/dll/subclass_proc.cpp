#include "skinkit/dll/subclass_proc.h"

#include <optional>

#include "skinkit/dll/button_painter.h"
#include "skinkit/dll/edit_frame.h"
#include "skinkit/dll/kit.h"
#include "skinkit/dll/parent_colors.h"
#include "common/win32_handles.h"

// Every message the kit does not draw for leaves skinSubclassProc through one call to
// DefSubclassProc in tail position, compiled as a jump: no frame of skin.dll stays on the
// stack while the program handles it, so even a FreeLibrary from inside one of the program's
// handlers returns into loaded code. Only the drawing work below keeps a frame across a call
// into the standard procedure, and none of it calls back into the program except WM_CTLCOLOR*.

namespace crumvex::skin {
namespace {

using Handled = std::optional<LRESULT>;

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
    const LRESULT result = defSubclassProc(button, message, wParam, lParam);
    if (visible && IsWindow(button)) {
        DefWindowProcW(button, WM_SETREDRAW, TRUE, 0);
    }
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

void setHovering(SkinnedWindow& state, bool hovering) {
    if (state.hovering == hovering) {
        return;
    }
    state.hovering = hovering;
    if (hovering) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, state.window, 0};
        TrackMouseEvent(&track);
    }
    repaintNow(state.window);
}

Handled handleButton(Kit& kit, SkinnedWindow& state, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND button = state.window;
    const auto style = GetWindowLongPtrW(button, GWL_STYLE);
    if ((style & BS_TYPEMASK) == BS_GROUPBOX) {
        // A group box is also a container, with labels and see-through children of its own.
        if (message == WM_ERASEBKGND && !groupBoxOwnsInterior(button)) {
            return 1;
        }
        if (const auto answer = answerAsParent(kit, button, message, wParam, lParam)) {
            return answer;
        }
    }
    switch (message) {
        case WM_PAINT: {
            const PaintScope paint(button);
            paintButton(paint.dc(), state, kit);
            return 0;
        }
        case WM_PRINTCLIENT:
            paintButton(reinterpret_cast<HDC>(wParam), state, kit);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // WM_PAINT covers every pixel
        case WM_MOUSEMOVE:
            setHovering(state, true);
            return std::nullopt;
        case WM_MOUSELEAVE:
            setHovering(state, false);
            return std::nullopt;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (style & BS_NOTIFY) {  // the parent hears of it: stay visible meanwhile
                const LRESULT result = defSubclassProc(button, message, wParam, lParam);
                repaintNow(button);
                return result;
            }
            return withoutStandardPaint(button, message, wParam, lParam);
        // The standard procedure paints these itself. Mouse and key messages need nothing
        // here: it changes the look through BM_SETSTATE and focus, which come back this way.
        case BM_SETSTATE:
        case BM_SETSTYLE:
        case BM_SETCHECK:
        case WM_ENABLE:
        case WM_SETTEXT:
        case WM_SETFONT:
        case WM_UPDATEUISTATE:
        case WM_SYSCOLORCHANGE:
            return withoutStandardPaint(button, message, wParam, lParam);
        default:
            return std::nullopt;
    }
}

Handled handleEdit(Kit& kit, HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // Focus has moved already; the edit's own handling (and the program's, through
            // its notification) follows without the kit on the stack.
            paintEditFrame(edit, kit.palette());
            return std::nullopt;
        case WM_NCPAINT:
        case WM_ENABLE:
        case WM_STYLECHANGED: {
            const LRESULT result = defSubclassProc(edit, message, wParam, lParam);
            if (IsWindow(edit)) {
                paintEditFrame(edit, kit.palette());
            }
            return result;
        }
        default:
            return std::nullopt;
    }
}

Handled handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR stateData) {
    Kit* kit = activeKit();
    if (message == WM_NCDESTROY) {
        removeWindowSubclass(window, skinSubclassProc, kSkinSubclassId);
        if (kit) {
            kit->forget(window);  // frees the state behind stateData
        }
        return std::nullopt;
    }
    auto* state = reinterpret_cast<SkinnedWindow*>(stateData);
    if (!kit || !state) {
        return std::nullopt;
    }
    switch (state->role) {
        case WindowRole::backdrop:
            return answerAsParent(*kit, window, message, wParam, lParam);
        case WindowRole::button:
            return handleButton(*kit, *state, message, wParam, lParam);
        case WindowRole::edit:
            return handleEdit(*kit, window, message, wParam, lParam);
    }
    return std::nullopt;
}

}  // namespace

LRESULT CALLBACK skinSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR stateData) {
    if (const Handled handled = handle(window, message, wParam, lParam, stateData)) {
        return *handled;
    }
    return defSubclassProc(window, message, wParam, lParam);
}

}  // namespace crumvex::skin
