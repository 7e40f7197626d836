/*
 * Converts UTF-16 text to UTF-8 with two WideCharToMultiByte calls: the first measures the bytes
 * needed, and the second fills a string of exactly that size.
 */
#include "utf8.h"

#include <windows.h>

namespace fso_standin {

std::string utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), needed, nullptr, nullptr);
    return bytes;
}

}  // namespace fso_standin
