#pragma once
// What the kit keeps for each window it skins.

#include <windows.h>

#include "common/window_layer.h"
#include "skinkit/dll/background.h"

namespace crumvex::skin {

enum class WindowRole {
    pending,   // just being made: its role shows once it has been created
    backdrop,  // windows and containers that own their background, and dialogs
    button,    // push buttons and group boxes, drawn by the kit
    edit,      // edit boxes: a frame of the skin's colour
};

struct SkinnedWindow {
    HWND window = nullptr;
    WindowRole role = WindowRole::pending;
    WindowLayer layer;           // the kit's procedure in front of the window's
    bool hovering = false;       // buttons: the mouse is over it
    BackgroundBrush background;  // backdrops only
};

// The window property by which a program marks a window whose background it owns, such as its
// own windows and the containers its see-through controls show. Its value does not matter.
inline constexpr const wchar_t* backdropProperty = L"SkinKitBackdrop";

// The role the kit gives a window, if it skins it at all: the marked backdrops and the dialogs,
// and push buttons, group boxes and edit boxes by their class and style.
std::optional<WindowRole> roleOf(HWND window);

}  // namespace crumvex::skin
