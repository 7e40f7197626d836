#include "skinkit/dll/background.h"

#include <algorithm>
#include <cstdint>

#include "common/win32_handles.h"

namespace crumvex::skin {
namespace {

// Past this the pattern repeats; no client area is that tall in practice.
constexpr int maxPatternHeight = 8192;
// Without a tile the pattern only varies vertically; a few columns keep brushes cheap to draw.
constexpr int plainPatternWidth = 8;

std::uint8_t over(std::uint8_t tile, std::uint8_t alpha, std::uint8_t base) {
    return static_cast<std::uint8_t>(tile + (base * (255 - alpha) + 127) / 255);
}

void composePixels(const Skin& skin, int width, int height, std::uint8_t* bgra) {
    for (int y = 0; y < height; ++y) {
        const Rgb base = windowBackgroundAt(skin, y);
        for (int x = 0; x < width; ++x, bgra += 4) {
            if (skin.tile) {
                const auto& tile = *skin.tile;
                const std::uint8_t* t =
                    &tile.bgraPixels[static_cast<std::size_t>((y % tile.height) * tile.width + x) *
                                     4];
                bgra[0] = over(t[0], t[3], base.b);
                bgra[1] = over(t[1], t[3], base.g);
                bgra[2] = over(t[2], t[3], base.r);
            } else {
                bgra[0] = base.b;
                bgra[1] = base.g;
                bgra[2] = base.r;
            }
            bgra[3] = 0;
        }
    }
}

int positiveModulo(long value, long divisor) {
    return divisor > 0 ? static_cast<int>((value % divisor + divisor) % divisor) : 0;
}

// Sets the brush origin of `dc` to where `owner`'s client origin falls in device units.
void alignToOwner(HDC dc, HWND target, HWND owner, SIZE pattern) {
    POINT origin{0, 0};
    MapWindowPoints(owner, target, &origin, 1);
    LPtoDP(dc, &origin, 1);
    SetBrushOrgEx(dc, positiveModulo(origin.x, pattern.cx), positiveModulo(origin.y, pattern.cy),
                  nullptr);
}

}  // namespace

HBRUSH BackgroundBrush::brushFor(const Skin& skin, int clientHeight) {
    const int height = std::clamp(clientHeight, 1, maxPatternHeight);
    if (brush_ && height == size_.cy) {
        return brush_.get();
    }
    reset();
    const int width = skin.tile ? skin.tile->width : plainPatternWidth;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) {
        return nullptr;
    }
    composePixels(skin, width, height, static_cast<std::uint8_t*>(bits));
    GdiFlush();
    UniqueBrush brush(CreatePatternBrush(bitmap.get()));
    if (!brush) {
        return nullptr;
    }
    bitmap_ = std::move(bitmap);
    brush_ = std::move(brush);
    size_ = {width, height};
    return brush_.get();
}

void BackgroundBrush::reset() {
    brush_.reset();
    bitmap_.reset();
    size_ = {0, 0};
}

namespace {

int clientHeightOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

}  // namespace

void paintBackground(HDC dc, HWND target, HWND owner, BackgroundBrush& background, const Skin& skin,
                     const RECT* part) {
    RECT area{};
    if (part) {
        area = *part;
    } else {
        GetClientRect(target, &area);
    }
    // Only what is changed is put back: restoring the whole device context would select its
    // font again, and under Wine each selection of a font asks the display server's settings.
    if (HBRUSH brush = background.brushFor(skin, clientHeightOf(owner))) {
        POINT origin{};
        GetBrushOrgEx(dc, &origin);
        alignToOwner(dc, target, owner, background.patternSize());
        FillRect(dc, &area, brush);
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
    } else {  // out of GDI resources: still the skin's colour, only without the gradient
        const Rgb top = skin.colour(ColourRole::windowTop);
        const COLORREF previous = SetDCBrushColor(dc, RGB(top.r, top.g, top.b));
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        SetDCBrushColor(dc, previous);
    }
}

HBRUSH alignedBackgroundBrush(HDC dc, HWND target, HWND owner, BackgroundBrush& background,
                              const Skin& skin) {
    HBRUSH brush = background.brushFor(skin, clientHeightOf(owner));
    if (brush) {
        alignToOwner(dc, target, owner, background.patternSize());
    }
    return brush;
}

}  // namespace crumvex::skin
