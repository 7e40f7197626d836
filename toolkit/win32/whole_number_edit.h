#pragma once
// An edit box that takes whole numbers only.

#include <windows.h>

namespace crumvex::win32 {

// Drops typed characters other than digits, "-" and control keys, and rewrites the text as a
// whole number when the box loses the focus. Pasted text is not filtered; the rewrite follows.
void keepWholeNumbers(HWND editBox);

}  // namespace crumvex::win32
