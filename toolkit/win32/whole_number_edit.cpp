#include "toolkit/win32/whole_number_edit.h"

#include "toolkit/whole_number.h"
#include "toolkit/win32/subclass.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

constexpr const char* subclassName = "CrumvexWholeNumber";

LRESULT CALLBACK wholeNumberProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && !keepsTypedCharacter(unsigned(wParam))) {
        return 0;
    }
    const LRESULT result = callPreviousProcedure(subclassName, window, message, wParam, lParam);
    if (message == WM_KILLFOCUS) {
        const Text text = windowText(window);
        const Text rewritten = rewriteWholeNumber(text);
        if (rewritten != text) {
            SetWindowTextA(window, rewritten.c_str());
        }
    }
    return result;
}

}  // namespace

void keepWholeNumbers(HWND editBox) {
    subclassWindow(editBox, subclassName, wholeNumberProcedure);
}

}  // namespace crumvex::win32
