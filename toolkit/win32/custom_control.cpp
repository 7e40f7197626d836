#include "toolkit/win32/custom_control.h"

#include <windowsx.h>

namespace crumvex::win32 {

void raiseLeftButtonPressed(const LiveControl& control, WPARAM wParam, LPARAM lParam) {
    MousePress press;
    press.x = GET_X_LPARAM(lParam);
    press.y = GET_Y_LPARAM(lParam);
    press.keys = ((wParam & MK_SHIFT) ? KeyState::shift : 0) |
                 ((wParam & MK_CONTROL) ? KeyState::control : 0) |
                 (GetKeyState(VK_MENU) < 0 ? KeyState::alt : 0);
    raiseEvent(control.form.leftButtonPressed, press);
}

}  // namespace crumvex::win32
