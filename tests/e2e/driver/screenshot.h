#pragma once

#include <windows.h>

#include <string>

namespace crumvex::e2e {

// Saves what the screen shows of the window, frame included, as a 24-bit BMP file.
bool saveWindowPicture(HWND window, const std::string& bmpFile);

}  // namespace crumvex::e2e
