#pragma once

#include <windows.h>

#include <vector>

#include "toolkit/text.h"

namespace crumvex::win32 {

inline Text windowText(HWND window) {
    std::vector<char> buffer(std::size_t(GetWindowTextLengthA(window)) + 1);
    const int length = GetWindowTextA(window, buffer.data(), int(buffer.size()));
    return Text(buffer.data(), std::size_t(length > 0 ? length : 0));
}

}  // namespace crumvex::win32
