#pragma once

#include <windows.h>

#include <algorithm>
#include <string>

namespace crumvex::win32 {

// A window's text as it holds it, every character kept.
inline std::wstring windowText(HWND window) {
    std::wstring buffer(std::size_t(std::max(GetWindowTextLengthW(window), 0)) + 1, L'\0');
    const int length = GetWindowTextW(window, buffer.data(), int(buffer.size()));
    buffer.resize(std::size_t(length > 0 ? length : 0));
    return buffer;
}

}  // namespace crumvex::win32
