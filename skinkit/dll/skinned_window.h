#pragma once
// What the kit keeps for each window it skins.

#include <windows.h>

#include "skinkit/dll/background.h"

namespace crumvex::skin {

enum class WindowRole {
    backdrop,  // top-level windows, containers and dialogs: own a background
    button,    // push buttons and group boxes, drawn by the kit
    edit,      // edit boxes: a frame of the skin's colour
};

struct SkinnedWindow {
    HWND window = nullptr;
    WindowRole role = WindowRole::backdrop;
    bool hovering = false;       // buttons: the mouse is over it
    BackgroundBrush background;  // backdrops only
};

// The role the kit gives a window of this class and style, if it skins it at all.
std::optional<WindowRole> roleOf(HWND window);

}  // namespace crumvex::skin
