#include "toolkit/win32/whole_number_edit.h"

#include <cstring>
#include <optional>

#include "toolkit/whole_number.h"
#include "toolkit/win32/subclass.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

constexpr const char* subclassName = "CrumvexWholeNumber";

// The clipboard's text, if it has one.
std::optional<Text> clipboardText(HWND window) {
    if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(window)) {
        return std::nullopt;
    }
    std::optional<Text> text;
    if (const HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = Text(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// A paste too long for the edit control to take in good time is read as a whole number at once.
bool pastedLong(HWND window) {
    const auto pasted = clipboardText(window);
    if (!pasted) {
        return false;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(window, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const auto result = longPasteResult(windowText(window), start, end, *pasted);
    if (!result) {
        return false;
    }
    SetWindowTextA(window, result->c_str());
    SendMessageA(window, EM_SETSEL, WPARAM(result->size()), LPARAM(result->size()));
    return true;
}

LRESULT CALLBACK wholeNumberProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && !keepsTypedCharacter(unsigned(wParam))) {
        return 0;
    }
    if (message == WM_PASTE && pastedLong(window)) {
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
