#include "toolkit/win32/whole_number_edit.h"

#include <cstring>
#include <string_view>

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

// The text entered over the selection, when it makes the box's text too long to take in good
// time: the box then shows what the whole-number rule reads of it. False when the entry is to
// be made as usual.
bool enteredLong(HWND box, std::string_view entered) {
    // Most entries are short, and the box's text is never long: no copy of it is needed then.
    if (entered.size() + std::size_t(GetWindowTextLengthA(box)) <= longestEnteredText) {
        return false;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(box, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const auto result = longEntryResult(windowText(box), start, end, entered);
    if (!result) {
        return false;
    }
    SetWindowTextA(box, result->c_str());  // short now: it passes this procedure as usual
    SendMessageA(box, EM_SETSEL, WPARAM(result->size()), LPARAM(result->size()));
    return true;
}

// The text a message hands over, from this program or another; none is the empty text.
std::string_view handedText(LPARAM lParam) {
    const auto* text = reinterpret_cast<const char*>(lParam);
    return text ? std::string_view(text) : std::string_view();
}

bool pasteKey(WPARAM key) {
    return key == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000) != 0 &&
           (GetKeyState(VK_CONTROL) & 0x8000) == 0;
}

}  // namespace

std::optional<LRESULT> wholeNumberBoxMessage(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CHAR:
            if (!keepsTypedCharacter(unsigned(wParam))) {
                return 0;
            }
            if (wParam >= ' ') {
                const char typed = char(wParam);
                if (enteredLong(box, std::string_view(&typed, 1))) {
                    return 0;
                }
            }
            return std::nullopt;
        case WM_KEYDOWN:
            // The standard procedure pastes Shift+Insert itself, past WM_PASTE: it comes here.
            if (pasteKey(wParam)) {
                SendMessageA(box, WM_PASTE, 0, 0);
                return 0;
            }
            return std::nullopt;
        case WM_PASTE: {
            const auto pasted = clipboardText(box);
            if (pasted && enteredLong(box, *pasted)) {
                return 0;
            }
            return std::nullopt;
        }
        case EM_REPLACESEL:
            if (enteredLong(box, handedText(lParam))) {
                return 0;
            }
            return std::nullopt;
        case WM_SETTEXT: {
            // The whole text is replaced: the selection is all of it.
            const std::string_view text = handedText(lParam);
            if (text.size() <= longestEnteredText) {
                return std::nullopt;
            }
            const auto result = longEntryResult({}, 0, 0, text);
            SetWindowTextA(box, result->c_str());
            return TRUE;
        }
        default:
            return std::nullopt;
    }
}

void rewriteAsWholeNumber(HWND editBox) {
    const Text text = windowText(editBox);
    const Text rewritten = rewriteWholeNumber(text);
    if (rewritten != text) {
        SetWindowTextA(editBox, rewritten.c_str());
    }
}

}  // namespace crumvex::win32
