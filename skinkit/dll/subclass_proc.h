#pragma once
// The one subclass procedure the kit installs on every window it skins.

#include <windows.h>

#include "skinkit/dll/subclass_api.h"

namespace crumvex::skin {

inline constexpr UINT_PTR kSkinSubclassId = 0x43565348;

LRESULT CALLBACK skinSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR id, DWORD_PTR state);

}  // namespace crumvex::skin
