#include "toolkit/win32/whole_number_edit.h"

#include <cstring>
#include <optional>

#include "toolkit/whole_number.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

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

}  // namespace

bool keptFromWholeNumberBox(HWND editBox, UINT message, WPARAM wParam) {
    return (message == WM_CHAR && !keepsTypedCharacter(unsigned(wParam))) ||
           (message == WM_PASTE && pastedLong(editBox));
}

void rewriteAsWholeNumber(HWND editBox) {
    const Text text = windowText(editBox);
    const Text rewritten = rewriteWholeNumber(text);
    if (rewritten != text) {
        SetWindowTextA(editBox, rewritten.c_str());
    }
}

}  // namespace crumvex::win32
