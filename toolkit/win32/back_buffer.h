#pragma once
// A memory bitmap for painting part of a window off the screen, kept from one repaint to the
// next: it grows to the largest part asked for and stays, so a repaint many times a second
// allocates nothing.

#include <windows.h>

#include "common/win32_handles.h"

namespace crumvex::win32 {

class BackBuffer {
  public:
    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    ~BackBuffer();

    // A memory device context for painting what goes to `screen`, whose logical coordinates are
    // those of `area`'s window: `area`'s top-left corner falls on the bitmap's. Null when the
    // platform refuses the memory.
    HDC prepare(HDC screen, const RECT& area);

    // Selects `font` unless it is selected already: under Wine every selection of a font asks
    // the display server's settings afresh, so the buffer keeps the font it was last given.
    void useFont(HFONT font);
    // Before `font` is deleted: the buffer holds it no longer.
    void letGoOf(HFONT font);

  private:
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    HGDIOBJ originalBitmap_ = nullptr;  // selected back before the bitmap goes
    HGDIOBJ originalFont_ = nullptr;    // likewise for the font
    SIZE size_{};
};

}  // namespace crumvex::win32
