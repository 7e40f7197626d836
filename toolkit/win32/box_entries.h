#pragma once
// The ways a text enters an edit box (typing, a paste by message, by Ctrl+V, by Shift+Insert or
// from the box's own menu, and EM_REPLACESEL and WM_SETTEXT from this program or another), each
// put to the box's input rule before the box takes it. An edit control takes time that grows
// with the square of a long text: a megabyte held the window for minutes, so no rule lets one in.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace crumvex::win32 {

// What an input rule makes of one entry.
struct EntryOutcome {
    enum class Kind { asUsual, refused, replaced };
    Kind kind = Kind::asUsual;
    std::wstring text;  // replaced: what the box shows instead of the entry
};

struct InputRule {
    // Whether a typed character is taken at all.
    bool (*keepsTypedCharacter)(wchar_t typed);
    // What entering the text over the selection [start, end) of the box makes.
    EntryOutcome (*outcomeOf)(HWND box, std::size_t start, std::size_t end,
                              std::wstring_view entered);
    // How much of a pasted text the rule reads: what lies beyond it cannot change its outcome.
    std::size_t longestPasteRead;
};

// The whole-number rule: digits and "-" typed; an entry that makes the text too long to keep
// or its number beyond the 32-bit range is read as a whole number at once, and the box shows
// what leaving it would show.
extern const InputRule wholeNumberRule;
// The path rule: at most the longest path the platform takes; an entry that would make the
// text longer is refused whole, so that no part of it names a folder.
extern const InputRule pathRule;

// What the box does with a message before its standard procedure, when the rule decides it.
std::optional<LRESULT> boxEntryMessage(HWND box, const InputRule& rule, UINT message, WPARAM wParam,
                                       LPARAM lParam);

// When the whole-number box loses the focus: its text rewritten as a whole number, if that
// changes it.
void rewriteAsWholeNumber(HWND box);

}  // namespace crumvex::win32
