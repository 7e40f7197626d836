#pragma once
// The path of an open file or folder as the platform names it, every link before it followed,
// whatever its length.

#include <windows.h>

#include <optional>
#include <string>

namespace crumvex {

// "C:\a\b" or "\\server\share\a", without the long-path prefix; nothing when the platform names
// no such path for the handle. A platform may answer GetFinalPathNameByHandleW only up to 260
// characters (Wine does); there the object's own name, which carries the whole path, is read.
std::optional<std::wstring> finalPathOf(HANDLE file);

}  // namespace crumvex
