#pragma once
// What a screen reader reads of a window of another process, through the platform's
// accessibility interface.

#include <windows.h>

#include <optional>
#include <string>

namespace crumvex::e2e {

// The accessible name of the window's client object, as a screen reader would announce it;
// nothing when the platform gives no object or no name.
std::optional<std::wstring> accessibleName(HWND window);

}  // namespace crumvex::e2e
