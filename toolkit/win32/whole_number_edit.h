#pragma once
// An edit box that takes whole numbers only.

#include <windows.h>

#include <optional>

namespace crumvex::win32 {

// What the box does with a message before its standard procedure, when it does it alone: typed
// characters other than digits, "-" and control keys are dropped, and every way a text enters
// (typing, a paste by any key or menu, EM_REPLACESEL and WM_SETTEXT from anywhere) is kept to
// longestEnteredText: a longer text is read by the whole-number rule at once. Shorter entries
// pass unfiltered; the rewrite follows when the box loses the focus.
std::optional<LRESULT> wholeNumberBoxMessage(HWND editBox, UINT message, WPARAM wParam,
                                             LPARAM lParam);

// When the box loses the focus: its text rewritten as a whole number, if that changes it.
void rewriteAsWholeNumber(HWND editBox);

}  // namespace crumvex::win32
