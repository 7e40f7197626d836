#pragma once
// What the toolkit's own control classes share: each window knows the live control it shows.

#include <windows.h>

#include <optional>

#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

// Call on every message; stores the live control given at creation when WM_NCCREATE comes.
inline LiveControl* liveControlOf(HWND window, UINT message, LPARAM lParam) {
    return boundOnCreation<LiveControl>(window, message, lParam);
}

inline COLORREF colourRef(Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// Raises left button pressed with the pointer's place and the shift, control and alt keys.
void raiseLeftButtonPressed(const LiveControl& control, WPARAM wParam, LPARAM lParam);

// What one kind of see-through control does with a message itself; nothing passes it on.
using OwnMessages = std::optional<LRESULT> (*)(HWND window, const LiveControl& control,
                                               UINT message, WPARAM wParam, LPARAM lParam);

// The window procedure the see-through controls (label, shape, picture) share: the parent
// erases behind the control and a press of the left button is raised; the kind's own messages
// go to `own`, and the rest to the default procedure.
LRESULT seeThroughProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            OwnMessages own);

}  // namespace crumvex::win32
