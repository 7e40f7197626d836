#pragma once
// An edit box that takes whole numbers only.

#include <windows.h>

namespace crumvex::win32 {

// Whether the box keeps a message from its standard procedure: typed characters other than
// digits, "-" and control keys are dropped, and a paste too long to take in good time is read
// at once. Other pasted text is not filtered; the rewrite follows when the box loses the focus.
bool keptFromWholeNumberBox(HWND editBox, UINT message, WPARAM wParam);

// When the box loses the focus: its text rewritten as a whole number, if that changes it.
void rewriteAsWholeNumber(HWND editBox);

}  // namespace crumvex::win32
