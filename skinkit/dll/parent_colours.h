#pragma once
// What a skinned window does as the parent of controls: answers WM_CTLCOLOR* with the skin's
// brushes and paints the skin's background in WM_ERASEBKGND (also for a see-through child
// that sends its parent WM_ERASEBKGND with its own DC).

#include <windows.h>

#include <optional>

#include "skinkit/dll/kit.h"

namespace crumvex::skin {

std::optional<LRESULT> answerAsParent(Kit& kit, HWND parent, UINT message, WPARAM wParam,
                                      LPARAM lParam);

// The text colour the program chose for `control` (asking `control`'s parent as the control
// itself would), or `fallback` when the program left the system default.
COLORREF programTextColour(HDC dc, HWND control, COLORREF fallback);

bool isClass(HWND window, const wchar_t* className);

}  // namespace crumvex::skin
