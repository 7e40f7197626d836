#pragma once
// The whole-number input rule of an edit box.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/text.h"

namespace crumvex {

// While the user types: control characters (codes below 32, such as Backspace) pass, and so do
// "-" and the digits; every other character, including each byte of a two-byte character, is
// dropped. So "-" may stand anywhere in the text.
bool keepsTypedCharacter(unsigned code);

// A text read as a decimal integer: optional leading blanks and sign, then the leading digits
// (no digits read as 0), as a 64-bit value clamped to the signed 32-bit range.
std::int32_t readWholeNumber(const Text& text);

// When the box loses the focus: the text read as a decimal integer (optional leading blanks and
// sign, then the leading digits; no digits read as 0), as a 64-bit value clamped to the signed
// 32-bit range, written back without leading zeros; 0 is written back as the empty text.
Text rewriteWholeNumber(const Text& text);

// The longest text the box keeps as it is entered, by any way in: typing, a paste, a text
// written or a selection replaced by another program. An edit control takes time that grows with
// the square of a long text (a megabyte held the GUI thread for minutes, and written at once it
// ended the program), so an entry that would make the text longer is read by the whole-number
// rule at once, and once: the box shows what leaving it would have shown. So is one whose number
// the box could not keep (beyond the 32-bit range): the box never shows what is no number.
inline constexpr std::size_t longestEnteredText = 4096;

// What entering `entered` over the selection [selectionStart, selectionEnd) of `text` leaves in
// the box when the result is too long to keep or its number out of range; nothing when the entry
// is to be made as usual.
std::optional<Text> entryResult(std::string_view text, std::size_t selectionStart,
                                std::size_t selectionEnd, std::string_view entered);

}  // namespace crumvex
