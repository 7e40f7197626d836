#pragma once
// Classic subclassing: a procedure put in front of a window's own, which it passes the
// messages it does not keep to. (The window's previous procedure is kept in a property named
// after the subclass, so different subclasses never mix.)

#include <windows.h>

namespace crumvex::win32 {

void subclassWindow(HWND window, const char* name, WNDPROC procedure);
LRESULT callPreviousProcedure(const char* name, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam);

}  // namespace crumvex::win32
