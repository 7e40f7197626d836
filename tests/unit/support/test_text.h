#pragma once
// The texts of the tests: paths as the tests write them (UTF-8, mostly plain ASCII) and as the
// program holds them (UTF-16), and the program's own texts (GBK).

#include <string>
#include <string_view>

#include "toolkit/text.h"

namespace crumvex::testing {

// A path or Unicode text in UTF-8, as the stand-ins keep and log paths; a code unit that is no
// character (half a surrogate pair) shows as '?'.
std::string utf8(const UnicodeText& text);
// The text of UTF-8 (a u8"" literal or plain ASCII) as the program holds it.
UnicodeText unicode(std::string_view utf8Text);
UnicodeText unicode(std::u8string_view utf8Text);
// A u8"" literal as the stand-ins' tables hold paths.
std::string utf8(std::u8string_view text);
// As one of the program's texts: GBK, '?' where GBK has no character.
Text gbk(const UnicodeText& text);

}  // namespace crumvex::testing
