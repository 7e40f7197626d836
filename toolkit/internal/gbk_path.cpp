/*
 * Finds backslashes in GBK text by stepping over each two-byte character whole, and splits a
 * registry name at the last one.
 */
#include "toolkit/internal/gbk_path.h"

namespace crumvex {

std::size_t findLastBackslash(std::string_view text) {
    std::size_t found = std::string_view::npos;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (isLeadByte(byte)) {
            // Example: in 0x81 0x5C 0x5C the first 0x5C is skipped as a trail byte, and the answer
            // is 2.
            ++at;  // the second byte of a two-byte character is never a backslash
        } else if (byte == '\\') {
            found = at;
        }
    }
    return found;
}

RegistryName splitRegistryName(std::string_view keyAndValue) {
    const std::size_t cut = findLastBackslash(keyAndValue);
    if (cut == std::string_view::npos) {
        return {Text{}, Text{keyAndValue}};
    }
    return {Text{keyAndValue.substr(0, cut)}, Text{keyAndValue.substr(cut + 1)}};
}

}  // namespace crumvex
