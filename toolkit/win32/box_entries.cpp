#include "toolkit/win32/box_entries.h"

#include "toolkit/whole_number.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

// The longest path the platform takes, in characters.
constexpr std::size_t longestPath = 32767;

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

EntryOutcome wholeNumberOutcome(HWND box, std::size_t start, std::size_t end,
                                std::wstring_view entered) {
    // The box's text is never long: the rule keeps it so.
    const auto result =
        entryResult(asTheRuleReadsIt(windowText(box)), start, end, asTheRuleReadsIt(entered));
    if (!result) {
        return {};
    }
    return {EntryOutcome::Kind::replaced, wideOfRuleText(*result)};
}

EntryOutcome pathOutcome(HWND box, std::size_t start, std::size_t end, std::wstring_view entered) {
    const auto length = std::size_t(std::max(GetWindowTextLengthW(box), 0));
    const std::size_t selectionEnd = std::min(end, length);
    const std::size_t kept = length - (selectionEnd - std::min(start, selectionEnd));
    if (kept + entered.size() > longestPath) {
        return {EntryOutcome::Kind::refused, {}};
    }
    return {};
}

bool keepsWholeNumberCharacter(wchar_t typed) {
    return keepsTypedCharacter(unsigned(typed));
}

bool keepsEveryCharacter(wchar_t) {
    return true;
}

// The clipboard's text, if it has one, read no further than `longest` characters.
std::optional<std::wstring> clipboardText(HWND window, std::size_t longest) {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(window)) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
            const std::size_t size = GlobalSize(data) / sizeof(wchar_t);
            text = std::wstring(characters, wcsnlen(characters, std::min(size, longest)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Makes the entry over the current selection as the rule says; true when the rule has made it
// (or refused it), false when the box is to make it as usual.
bool entered(HWND box, const InputRule& rule, std::wstring_view text) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    const EntryOutcome outcome = rule.outcomeOf(box, start, end, text);
    switch (outcome.kind) {
        case EntryOutcome::Kind::asUsual:
            return false;
        case EntryOutcome::Kind::refused:
            return true;
        case EntryOutcome::Kind::replaced:
            SetWindowTextW(box, outcome.text.c_str());  // within the rule: it passes as usual
            SendMessageW(box, EM_SETSEL, WPARAM(outcome.text.size()), LPARAM(outcome.text.size()));
            return true;
    }
    return false;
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

// A number's last digits may decide it, so the whole-number rule reads a paste whole; a path
// rule reads no further than the longest path, one character more telling that it is longer.
const InputRule wholeNumberRule{keepsWholeNumberCharacter, wholeNumberOutcome, std::size_t(-1)};
const InputRule pathRule{keepsEveryCharacter, pathOutcome, longestPath + 1};

std::optional<LRESULT> boxEntryMessage(HWND box, const InputRule& rule, UINT message, WPARAM wParam,
                                       LPARAM lParam) {
    switch (message) {
        case WM_CHAR: {
            const auto typed = wchar_t(wParam);
            if (!rule.keepsTypedCharacter(typed)) {
                return 0;
            }
            if (typed >= L' ' && entered(box, rule, std::wstring_view(&typed, 1))) {
                return 0;
            }
            return std::nullopt;
        }
        case WM_KEYDOWN:
            // The standard procedure pastes Shift+Insert itself, past WM_PASTE: it comes here.
            if (pasteKey(wParam)) {
                SendMessageW(box, WM_PASTE, 0, 0);
                return 0;
            }
            return std::nullopt;
        case WM_PASTE: {
            // Ctrl+V and the box's own menu paste through WM_PASTE too.
            const auto pasted = clipboardText(box, rule.longestPasteRead);
            if (pasted && entered(box, rule, *pasted)) {
                return 0;
            }
            return std::nullopt;
        }
        case EM_REPLACESEL:
            if (entered(box, rule, handedText(lParam))) {
                return 0;
            }
            return std::nullopt;
        case WM_SETTEXT: {
            // The whole text is replaced: the selection is all of it.
            const EntryOutcome outcome =
                rule.outcomeOf(box, 0, std::size_t(-1), handedText(lParam));
            if (outcome.kind == EntryOutcome::Kind::refused) {
                return FALSE;
            }
            if (outcome.kind == EntryOutcome::Kind::replaced) {
                SetWindowTextW(box, outcome.text.c_str());
                return TRUE;
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

void rewriteAsWholeNumber(HWND box) {
    const std::wstring text = windowText(box);
    const Text rewritten = rewriteWholeNumber(asTheRuleReadsIt(text));
    if (wideOfRuleText(rewritten) != text) {
        SetWindowTextW(box, wideOfRuleText(rewritten).c_str());
    }
}

}  // namespace crumvex::win32
