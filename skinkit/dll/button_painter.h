#pragma once
// Drawing of push buttons and group boxes in the skin's colours.

#include <windows.h>

#include "skinkit/dll/kit.h"

namespace crumvex::skin {

void paintPushButton(HDC dc, HWND button, bool hovering, const Palette& palette);
void paintGroupBox(HDC dc, HWND box, Kit& kit);

// A group box paints its interior only when nothing else will: when it holds controls of its
// own, or when its parent clips it out. Otherwise it would cover overlapping siblings.
bool groupBoxOwnsInterior(HWND box);

}  // namespace crumvex::skin
