/*
 * Keeps one memory device context and a top-down 32-bit DIB section that only grows, and remembers
 * the bitmap and font first displaced from the context so they can be selected back. prepare
 * creates the context on first use, replaces the bitmap when an area exceeds it, and shifts the
 * viewport so window coordinates land on the bitmap; useFont and letGoOf manage the font in that
 * context.
 */
#include "toolkit/win32/back_buffer.h"

#include <algorithm>

namespace crumvex::win32 {

BackBuffer::~BackBuffer() {
    // The original objects go back in before the members are destroyed, so neither the bitmap nor
    // the font is still selected when it is deleted.
    if (dc_ && originalBitmap_) {
        SelectObject(dc_.get(), originalBitmap_);
    }
    if (dc_ && originalFont_) {
        SelectObject(dc_.get(), originalFont_);
    }
}

void BackBuffer::useFont(HFONT font) {
    if (dc_ && font && GetCurrentObject(dc_.get(), OBJ_FONT) != font) {
        const HGDIOBJ previous = SelectObject(dc_.get(), font);
        if (!originalFont_) {
            originalFont_ = previous;
        }
    }
}

void BackBuffer::letGoOf(HFONT font) {
    if (dc_ && originalFont_ && GetCurrentObject(dc_.get(), OBJ_FONT) == font) {
        SelectObject(dc_.get(), originalFont_);
    }
}

HDC BackBuffer::prepare(HDC screen, const RECT& area) {
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    if (!dc_) {
        dc_.reset(CreateCompatibleDC(screen));
        if (!dc_) {
            return nullptr;
        }
    }
    // Each dimension grows separately. A 300×200 buffer asked for 250×400 becomes 300×400.
    if (width > size_.cx || height > size_.cy) {
        const SIZE grown{std::max(width, size_.cx), std::max(height, size_.cy)};
        // A bitmap of the program's own memory: drawing into it never reaches the display
        // server, as a bitmap compatible with the screen may.
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof(format.bmiHeader);
        format.bmiHeader.biWidth = grown.cx;
        // A negative height makes the bitmap top-down, with row 0 at the top as in window
        // coordinates.
        format.bmiHeader.biHeight = -grown.cy;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* pixels = nullptr;
        UniqueBitmap bitmap(CreateDIBSection(screen, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
        if (!bitmap) {
            return nullptr;
        }
        // Selecting the new bitmap displaces any earlier one, which is freed when bitmap_ is
        // replaced; only the very first object displaced is kept as the original.
        const HGDIOBJ previous = SelectObject(dc_.get(), bitmap.get());
        if (!originalBitmap_) {
            originalBitmap_ = previous;
        }
        bitmap_ = std::move(bitmap);
        size_ = grown;
    }
    // For an area whose top-left corner is (100, 50), drawing at (100, 50) lands on pixel (0, 0).
    SetViewportOrgEx(dc_.get(), -area.left, -area.top, nullptr);
    return dc_.get();
}

}  // namespace crumvex::win32
