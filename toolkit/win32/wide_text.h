#pragma once
// Texts as the platform's Unicode functions take them: paths and what the user typed, as they
// are, and the program's own texts, converted from code page 936 whatever the system's is.

#include <windows.h>

#include <string>
#include <string_view>

#include "toolkit/text.h"

namespace crumvex::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the platform's wide characters are UTF-16");

inline const wchar_t* wideChars(const UnicodeText& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}
inline std::wstring wideText(const UnicodeText& text) {
    return std::wstring(text.begin(), text.end());
}
inline UnicodeText unicodeOf(std::wstring_view text) {
    return UnicodeText(text.begin(), text.end());
}

// One of the program's texts (GBK), converted from code page 936.
std::wstring wideProgramText(const Text& text);
// A text as one of the program's: GBK, with a question mark for each character it cannot
// write; never best fit, which would pass a look-alike off as the character.
Text programTextOf(std::wstring_view text);

// The path as the file functions take it, however long: past the platform's old limit of 260
// characters a full path goes with the long-path prefix. That prefix also turns off the
// platform's own reading of the path ("..", "/", trailing dots), so the path is first read the
// way the platform reads a short one.
std::wstring filePath(const Path& path);

}  // namespace crumvex::win32
