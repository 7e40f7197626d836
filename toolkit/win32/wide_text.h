#pragma once
// Texts of the system code page and the platform's wide strings, converted exactly or not at all.

#include <optional>
#include <string>

#include "toolkit/text.h"

namespace crumvex::win32 {

// Nothing when the text is not valid in the system code page.
std::optional<std::wstring> wideText(const Text& text);
// Nothing when a character has no exact form in the system code page: a look-alike would name
// another file.
std::optional<Text> narrowText(const std::wstring& text);
// The same, with a question mark for each character that has none; for messages only.
Text narrowTextForDisplay(const std::wstring& text);

}  // namespace crumvex::win32
