#pragma once
// Window backgrounds: the skin's gradient (and tile) as a pattern brush as tall as the client
// area of the window that owns the background, lined up with that client area wherever it is
// drawn: in the owner itself, in a see-through child, or through a DC whose origin was moved.

#include <windows.h>

#include "common/win32_handles.h"
#include "skinkit/format/skin.h"

namespace crumvex::skin {

class BackgroundBrush {
  public:
    // The brush for a client area `clientHeight` rows tall; built again when that changes.
    HBRUSH brushFor(const Skin& skin, int clientHeight);
    SIZE patternSize() const { return size_; }
    void reset();

  private:
    SIZE size_{0, 0};
    UniqueBitmap bitmap_;
    UniqueBrush brush_;
};

// Fills `area` (client coordinates of `target`; its whole client area when null) in `dc` with
// `owner`'s background. `dc` may have any origin; `target` is `owner` or one of its
// descendants.
void paintBackground(HDC dc, HWND target, HWND owner, BackgroundBrush& background, const Skin& skin,
                     const RECT* area = nullptr);

// Prepares `dc` (a DC of `target`) so that filling with the returned brush shows `owner`'s
// background seamlessly; used for the brushes handed to controls in WM_CTLCOLOR*.
HBRUSH alignedBackgroundBrush(HDC dc, HWND target, HWND owner, BackgroundBrush& background,
                              const Skin& skin);

}  // namespace crumvex::skin
