/*
 * Puts a procedure in front of a window's own and keeps the old one in a property with the given
 * name. Messages the new procedure does not keep are passed on from that property, which goes away
 * at WM_NCDESTROY.
 */
#include "toolkit/win32/subclass.h"

namespace crumvex::win32 {

void subclassWindow(HWND window, const char* name, WNDPROC procedure) {
    const auto previous = GetWindowLongPtrA(window, GWLP_WNDPROC);
    SetPropA(window, name, HANDLE(previous));
    SetWindowLongPtrA(window, GWLP_WNDPROC, LONG_PTR(procedure));
}

LRESULT callPreviousProcedure(const char* name, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    // The previous procedure is read before the property is removed, so even WM_NCDESTROY still
    // reaches it.
    const auto previous = reinterpret_cast<WNDPROC>(GetPropA(window, name));
    if (message == WM_NCDESTROY) {
        RemovePropA(window, name);
    }
    return previous ? CallWindowProcA(previous, window, message, wParam, lParam)
                    : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace crumvex::win32
