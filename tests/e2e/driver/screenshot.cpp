#include "screenshot.h"

#include <cstdlib>
#include <vector>

#include "common/win32_handles.h"
#include "suite.h"
#include "ui.h"

namespace crumvex::e2e {

COLORREF screenColour(POINT point) {
    const WindowDc screen(nullptr);
    return GetPixel(screen.get(), point.x, point.y);
}

COLORREF colourAtCentre(HWND window) {
    const RECT place = outerRect(window);
    return screenColour({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

bool similarColour(COLORREF colour, COLORREF expected, int tolerance) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(GetRValue(colour), GetRValue(expected)) &&
           close(GetGValue(colour), GetGValue(expected)) &&
           close(GetBValue(colour), GetBValue(expected));
}

bool saveWindowPicture(HWND window, const std::string& bmpFile) {
    return saveScreenPicture(outerRect(window), bmpFile);
}

bool saveScreenPicture(const RECT& place, const std::string& bmpFile) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const WindowDc screen(nullptr);
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up, as a BMP file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), place.left, place.top, SRCCOPY);
    GdiFlush();
    const DWORD rowSize = DWORD((width * 3 + 3) & ~3);
    const DWORD imageSize = rowSize * DWORD(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + imageSize;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    bytes.append(static_cast<const char*>(bits), imageSize);
    writeFileBytes(bmpFile, bytes);
    return width > 0 && height > 0;
}

}  // namespace crumvex::e2e
