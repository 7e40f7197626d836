#include "toolkit/win32/whole_number_edit.h"

#include <string>
#include <string_view>

#include "toolkit/whole_number.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

// The text as the whole-number rule reads it, a character for a character: the rule knows
// blanks, signs and digits only, so every other character may stand as '?'.
Text asTheRuleReadsIt(std::wstring_view text) {
    Text read(text.size(), '?');
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] < 0x80) {
            read[at] = char(text[at]);
        }
    }
    return read;
}

std::wstring wideOfRuleText(const Text& text) {
    return std::wstring(text.begin(), text.end());  // digits and a sign only
}

// The clipboard's text, if it has one.
std::optional<std::wstring> clipboardText(HWND window) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            text =
                std::wstring(characters, wcsnlen(characters, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// The text entered over the selection, when it makes the box's text too long to take in good
// time: the box then shows what the whole-number rule reads of it. False when the entry is to
// be made as usual.
bool enteredLong(HWND box, std::wstring_view entered) {
    // Most entries are short, and the box's text is never long: no copy of it is needed then.
    if (entered.size() + std::size_t(GetWindowTextLengthW(box)) <= longestEnteredText) {
        return false;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const auto result =
        longEntryResult(asTheRuleReadsIt(windowText(box)), start, end, asTheRuleReadsIt(entered));
    if (!result) {
        return false;
    }
    SetWindowTextW(box, wideOfRuleText(*result).c_str());  // short now: it passes as usual
    SendMessageW(box, EM_SETSEL, WPARAM(result->size()), LPARAM(result->size()));
    return true;
}

// The text a message hands over, from this program or another; none is the empty text.
std::wstring_view handedText(LPARAM lParam) {
    const auto* text = reinterpret_cast<const wchar_t*>(lParam);
    return text ? std::wstring_view(text) : std::wstring_view();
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
                const wchar_t typed = wchar_t(wParam);
                if (enteredLong(box, std::wstring_view(&typed, 1))) {
                    return 0;
                }
            }
            return std::nullopt;
        case WM_KEYDOWN:
            // The standard procedure pastes Shift+Insert itself, past WM_PASTE: it comes here.
            if (pasteKey(wParam)) {
                SendMessageW(box, WM_PASTE, 0, 0);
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
            const std::wstring_view text = handedText(lParam);
            if (text.size() <= longestEnteredText) {
                return std::nullopt;
            }
            const auto result = longEntryResult({}, 0, 0, asTheRuleReadsIt(text));
            SetWindowTextW(box, wideOfRuleText(*result).c_str());
            return TRUE;
        }
        default:
            return std::nullopt;
    }
}

void rewriteAsWholeNumber(HWND editBox) {
    const std::wstring text = windowText(editBox);
    const Text rewritten = rewriteWholeNumber(asTheRuleReadsIt(text));
    if (wideOfRuleText(rewritten) != text) {
        SetWindowTextW(editBox, wideOfRuleText(rewritten).c_str());
    }
}

}  // namespace crumvex::win32
