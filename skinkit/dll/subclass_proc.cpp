#include "skinkit/dll/subclass_proc.h"

#include <optional>

#include "skinkit/dll/button_painter.h"
#include "skinkit/dll/edit_frame.h"
#include "skinkit/dll/kit.h"
#include "skinkit/dll/parent_colours.h"
#include "common/win32_handles.h"

// Every message the kit does not draw for leaves skinWindowProc through one call to the next
// procedure in tail position, compiled as a jump: no frame of skin.dll stays on the stack while
// the program handles it, so even a FreeLibrary from inside one of the program's handlers
// returns into loaded code. Only the drawing work below keeps a frame across a call into the
// standard procedure, and none of it calls back into the program except WM_CTLCOLOR*.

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
// it: sent through the window, it would reach the program's procedures behind the kit's too.
LRESULT withoutStandardPaint(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    const bool visible = (GetWindowLongPtrW(button, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible) {
        DefWindowProcW(button, WM_SETREDRAW, FALSE, 0);
    }
    const LRESULT result = callNext(button, message, wParam, lParam);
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
                const LRESULT result = callNext(button, message, wParam, lParam);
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
            const LRESULT result = callNext(edit, message, wParam, lParam);
            if (IsWindow(edit)) {
                paintEditFrame(edit, kit.palette());
            }
            return result;
        }
        default:
            return std::nullopt;
    }
}

// A window being made takes its role once its own procedure has seen WM_CREATE, by which time
// the program has marked it if it owns its background; a window the kit does not skin is left
// to itself again.
Handled settleRole(Kit& kit, SkinnedWindow& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = state.window;
    const LRESULT result = callNext(window, message, wParam, lParam);
    if (const auto role = roleOf(window)) {
        state.role = *role;
    } else {
        stepAside(state);
        kit.forget(window);  // frees the state
    }
    return result;
}

Handled handle(Kit& kit, SkinnedWindow& state, UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = state.window;
    if (message == WM_NCDESTROY) {
        const LRESULT result = callNext(window, message, wParam, lParam);
        kit.forget(window);  // frees the state
        return result;
    }
    switch (state.role) {
        case WindowRole::pending:
            return message == WM_CREATE ? settleRole(kit, state, message, wParam, lParam)
                                        : std::nullopt;
        case WindowRole::backdrop:
            return answerAsParent(kit, window, message, wParam, lParam);
        case WindowRole::button:
            return handleButton(kit, state, message, wParam, lParam);
        case WindowRole::edit:
            return handleEdit(kit, window, message, wParam, lParam);
    }
    return std::nullopt;
}

// The kit's work on a message. No exception leaves it for the platform: one ends the process as
// the program's own fatal errors do, with a box that names the kit.
Handled guardedHandle(Kit& kit, SkinnedWindow& state, UINT message, WPARAM wParam,
                      LPARAM lParam) noexcept {
    return guarded([&] { return handle(kit, state, message, wParam, lParam); });
}

}  // namespace

LRESULT CALLBACK skinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Kit* kit = activeKit();
    SkinnedWindow* state = kit ? kit->stateOf(window) : nullptr;
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    const WNDPROC next = state->layer.next();  // `state` may be gone once the kit has handled it
    if (const Handled handled = guardedHandle(*kit, *state, message, wParam, lParam)) {
        return *handled;
    }
    return CallWindowProcW(next, window, message, wParam, lParam);
}

bool standInFront(SkinnedWindow& state) {
    return state.layer.putInFront(state.window, skinWindowProc, MessageText::unicode);
}

void stepAside(SkinnedWindow& state) {
    state.layer.leave();
}

LRESULT callNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Kit* kit = activeKit();
    const SkinnedWindow* state = kit ? kit->stateOf(window) : nullptr;
    return state && state->layer.inChain() ? state->layer.passOn(window, message, wParam, lParam)
                                           : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace crumvex::skin
