#pragma once
// The whole-number input rule of an edit box.

#include <cstdint>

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

}  // namespace crumvex
