#pragma once
// The frame of an edit box, painted over its standard edge in the non-client area.

#include <windows.h>

#include "skinkit/dll/palette.h"

namespace crumvex::skin {

void paintEditFrame(HWND edit, const Palette& palette);

}  // namespace crumvex::skin
