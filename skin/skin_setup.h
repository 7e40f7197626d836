#pragma once
// The skin: the embedded skin file and skin library written next to the program, the skin
// attached before the main window is first shown, and both files removed when it goes.

#include "toolkit/toolkit.h"

namespace crumvex {

// Writes "TalvoSkin" and "Skin.dll" into the run directory when absent, each hidden, then
// hands the skin file's bare name to the skin kit.
void attachSkin(Toolkit& toolkit);

// Deletes "TalvoSkin", then "Skin.dll"; a deletion the platform refuses leaves that file.
void removeSkinFiles(Toolkit& toolkit);

}  // namespace crumvex
