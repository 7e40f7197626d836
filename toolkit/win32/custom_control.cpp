/*
 * Shared message handling for the toolkit's own control classes. raiseLeftButtonPressed turns a
 * left-button press into a mouse-press event carrying the pointer's place and modifier keys.
 * seeThroughProcedure is the procedure body for the see-through kinds: it erases through the
 * parent, raises presses, and answers accessibility queries with the form's name. Every other
 * message goes first to the kind's own handler and then to the default procedure. Both functions
 * reach the toolkit through the control's owner.
 */
#include "toolkit/win32/custom_control.h"

#include <windowsx.h>

#include "toolkit/win32/accessible_name.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

void raiseLeftButtonPressed(const LiveControl& control, WPARAM wParam, LPARAM lParam) {
    MousePress press;
    // The coordinates are signed and relative to the control's client area.
    press.x = GET_X_LPARAM(lParam);
    press.y = GET_Y_LPARAM(lParam);
    // Shift and control come from the message's key flags, but alt is not among them, so it is
    // read from the keyboard state, where a negative value means held.
    press.keys = ((wParam & MK_SHIFT) ? KeyState::shift : 0) |
                 ((wParam & MK_CONTROL) ? KeyState::control : 0) |
                 (GetKeyState(VK_MENU) < 0 ? KeyState::alt : 0);
    control.owner->toolkit.raise("鼠标点击", control.form.leftButtonPressed, press);
}

LRESULT seeThroughProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            OwnMessages own) {
    const LiveControl* control = liveControlOf(window, message, lParam);
    if (!control) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return control->owner->toolkit.guard(control->form.id.role, [&]() -> LRESULT {
        switch (message) {
            case WM_ERASEBKGND:
                // Erasing through the parent is what makes the control see-through; returning 1
                // tells the system the background is done.
                eraseThroughParent(window, HDC(wParam));
                return 1;
            case WM_LBUTTONDOWN:
                raiseLeftButtonPressed(*control, wParam, lParam);
                return 0;
            case WM_GETOBJECT:
                if (const auto named =
                        namedAccessibleObject(control->owner->toolkit.externals(), window,
                                              control->form.accessibleName, wParam, lParam)) {
                    return *named;
                }
                // A control without its own accessible name is answered by the default procedure.
                return DefWindowProcW(window, message, wParam, lParam);
            default:
                // own returns nothing for a message it leaves alone.
                if (const auto handled = own(window, *control, message, wParam, lParam)) {
                    return *handled;
                }
                return DefWindowProcW(window, message, wParam, lParam);
        }
    });
}

}  // namespace crumvex::win32
