#pragma once
// Splitting the program's registry names (GBK texts) at backslashes. In GBK a byte of 0x80 or above
// starts a two-byte character whose second byte may be 0x5C, the code of '\'; a plain search would
// cut such a character in half.

#include <cstddef>
#include <string_view>

#include "toolkit/text.h"

namespace crumvex {

// A byte of 0x81 to 0xFE starts a two-byte character; every other byte (0x80 and 0xFF
// included) is a character of its own.
constexpr bool isLeadByte(unsigned char byte) {
    return byte >= 0x81 && byte <= 0xFE;
}

// Position of the last backslash that is a character of its own, or npos.
std::size_t findLastBackslash(std::string_view text);

// "key path\value name": what stands before the last backslash and what follows it. A text
// without a backslash names a value directly under the root.
struct RegistryName {
    Text keyPath;
    Text valueName;
};
RegistryName splitRegistryName(std::string_view keyAndValue);

}  // namespace crumvex
