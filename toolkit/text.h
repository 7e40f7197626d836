#pragma once
// Texts and byte blocks as the program handles them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crumvex {

// One of the program's own texts: GBK (code page 936), as the program has always written them,
// whatever code page the system uses; the toolkit shows them converted from 936. An absent text
// and the empty text are one value. std::string compares byte by byte as unsigned values.
using Text = std::string;

// A text as the user or the system wrote it, every character kept: UTF-16, as the platform's
// Unicode functions take it (a name on disk need not even be valid UTF-16). It never passes
// through a code page.
using UnicodeText = std::u16string;
// Every path is such a text: a folder is named as it is written, in any script.
using Path = UnicodeText;

// One of the program's texts as a Unicode text, converted from code page 936 (never from the
// system's). Each platform's toolkit supplies its converter.
UnicodeText unicodeText(const Text& programText);

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace crumvex
