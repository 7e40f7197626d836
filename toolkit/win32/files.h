#pragma once
// What the toolkit's start and its library binding need of the file operations.

#include <windows.h>

#include <optional>

#include "toolkit/text.h"

namespace crumvex::win32 {

// The program file's directory, without the platform's 260-character cut; nothing when its
// path cannot be written in the system code page (then `shown` names it as well as it can).
std::optional<Text> programDirectory(Text& shown);

// True when the open file holds exactly these bytes, read from its current position.
bool holdsExactly(HANDLE file, ByteView bytes);

}  // namespace crumvex::win32
