#pragma once
// The one procedure the kit puts in front of every window it skins. Classic subclassing: the
// procedure it stands in front of is kept in the kit's own record of the window, so a message
// costs no lookup beyond the kit's memory (a window property would be a trip to the window
// server on every message).

#include <windows.h>

#include "skinkit/dll/skinned_window.h"

namespace crumvex::skin {

LRESULT CALLBACK skinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the kit in front of the window's procedure; false when the platform refuses.
bool standInFront(SkinnedWindow& state);
// Gives the window its procedure back, where the kit is still in front of it.
void stepAside(SkinnedWindow& state);
// Passes the message to the procedure the kit stands in front of.
LRESULT callNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace crumvex::skin
