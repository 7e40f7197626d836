/*
 * Reads colours off the screen and off the driver's own windows, and saves screen areas as BMP
 * files. Single points go through GetPixel on the screen's device context. Rectangles are copied
 * with BitBlt into a device-independent bitmap whose bits are then read directly: 32-bit top-down
 * for pixel lists, and 24-bit bottom-up for files. GdiFlush runs before the bits are read, so the
 * copy has finished by then.
 */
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
    // Integer halves of the outer rectangle: a window from left 10 to right 21 gives x 15.
    return screenColour({(place.left + place.right) / 2, (place.top + place.bottom) / 2});
}

bool similarColour(COLORREF colour, COLORREF expected, int tolerance) {
    // Channels are compared one by one, so with a tolerance of 24, RGB(100,100,100) matches
    // RGB(120,80,124) but not RGB(125,100,100).
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(GetRValue(colour), GetRValue(expected)) &&
           close(GetGValue(colour), GetGValue(expected)) &&
           close(GetBValue(colour), GetBValue(expected));
}

namespace {

// The pixels of the device context's rectangle, as a 32-bit top-down picture.
std::vector<COLORREF> pixelsOf(HDC source, const RECT& place) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    // A missing device context or an empty or inverted rectangle yields an empty list, and no
    // bitmap is made.
    if (!source || width <= 0 || height <= 0) {
        return {};
    }
    const UniqueMemoryDc memory(CreateCompatibleDC(source));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const SelectedObject selected(memory.get(), bitmap.get());
    // Copies from the source at place.left and place.top to the bitmap's origin, so pixel 0 is the
    // rectangle's top-left corner.
    BitBlt(memory.get(), 0, 0, width, height, source, place.left, place.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const COLORREF*>(bits);
    // At 32 bits rows need no padding, so width*height entries cover the whole picture.
    std::vector<COLORREF> colours(pixels, pixels + std::size_t(width) * std::size_t(height));
    for (COLORREF& colour : colours) {
        colour &= 0x00FFFFFF;  // the fourth byte is none of the screen's
    }
    return colours;
}

}  // namespace

std::vector<COLORREF> screenPixels(const RECT& place) {
    const WindowDc screen(nullptr);
    return pixelsOf(screen.get(), place);
}

std::vector<COLORREF> ownWindowPixels(HWND window) {
    const RECT outer = outerRect(window);
    // The window's own DC includes the frame and has its origin at the frame's corner, hence a
    // rectangle from 0,0 with the outer size.
    const HDC dc = GetWindowDC(window);
    std::vector<COLORREF> pixels =
        pixelsOf(dc, {0, 0, outer.right - outer.left, outer.bottom - outer.top});
    // Released only after pixelsOf has copied the bits out.
    ReleaseDC(window, dc);
    return pixels;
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
    // BMP rows are padded to multiples of four bytes: a width of 5 gives 15 bytes, rounded up to
    // 16. The DIB section uses the same stride, so its bits are written as they are.
    const DWORD rowSize = DWORD((width * 3 + 3) & ~3);
    const DWORD imageSize = rowSize * DWORD(height);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // The pixels follow the two headers directly, because a 24-bit picture has no colour table.
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + imageSize;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(info.bmiHeader));
    bytes.append(static_cast<const char*>(bits), imageSize);
    writeFileBytes(bmpFile, bytes);
    // The result depends only on the rectangle's size, not on whether the file was written.
    return width > 0 && height > 0;
}

}  // namespace crumvex::e2e
