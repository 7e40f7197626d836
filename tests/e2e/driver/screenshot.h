#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace crumvex::e2e {

// The colour the screen shows at a point, in screen coordinates.
COLORREF screenColour(POINT point);
// The colour the screen shows at the centre of a window.
COLORREF colourAtCentre(HWND window);
// Whether each channel is within the tolerance of the expected colour.
bool similarColour(COLORREF colour, COLORREF expected, int tolerance = 24);

// What the screen shows in the rectangle (screen coordinates), a pixel each, row by row from the
// top.
std::vector<COLORREF> screenPixels(const RECT& place);
// What a window of the driver's own draws, frame included, as it has drawn it (the screen may
// show it a moment later), a pixel each, row by row from the top.
std::vector<COLORREF> ownWindowPixels(HWND window);

// Saves what the screen shows of the window, frame included, as a 24-bit BMP file.
bool saveWindowPicture(HWND window, const std::string& bmpFile);
// Saves what the screen shows in the rectangle (screen coordinates) as a 24-bit BMP file.
bool saveScreenPicture(const RECT& place, const std::string& bmpFile);

}  // namespace crumvex::e2e
