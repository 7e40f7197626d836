#pragma once
// The one procedure the kit puts in front of every window it skins, as a layer of the chain the
// program's own procedures share (common/window_layer.h): the procedure it stands in front of is
// kept in the kit's own record of the window, so a message costs no lookup beyond the kit's
// memory, and the kit can step aside whatever the program has put in front of it since.

#include <windows.h>

#include "skinkit/dll/skinned_window.h"

namespace crumvex::skin {

LRESULT CALLBACK skinWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Puts the kit in front of the window's procedure; false when the platform refuses.
bool standInFront(SkinnedWindow& state);
// Takes the kit out of the window's chain of procedures.
void stepAside(SkinnedWindow& state);
// Passes the message to the procedure the kit stands in front of.
LRESULT callNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace crumvex::skin
