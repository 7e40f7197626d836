#pragma once
// Texts and byte blocks as the program handles them.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crumvex {

// A narrow text in the system code page (GBK for every text of the program). An absent text
// and the empty text are one value. std::string compares byte by byte as unsigned values.
using Text = std::string;

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

}  // namespace crumvex
