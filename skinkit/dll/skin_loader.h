#pragma once
// Reads and parses a skin file from disk.

#include <optional>

#include "skinkit/format/skin.h"

namespace crumvex::skin {

// Nothing for a null or empty name, a missing, unreadable or oversized file, or bad contents.
std::optional<Skin> loadSkinFile(const wchar_t* fileName);

}  // namespace crumvex::skin
