#pragma once
// One cleaning cycle: the contents of the three folders of the path boxes deleted through the
// file-system automation component, then the recycle bins of all drives emptied without asking.

#include "cleaning/folder_guard.h"
#include "toolkit/toolkit.h"

namespace crumvex {

void runCleaningCycle(Toolkit& toolkit, FolderGuard& guard);

// Empties the folder once the guard has let it through, and keeps it: programs go on writing
// to their temporary directory. Each entry goes to the component on its own while the folder is
// held, through a fresh file-system object for the folder; nothing happens for a folder that is
// not there or may not be cleaned.
void deleteFolder(Toolkit& toolkit, FolderGuard& guard, const Text& path);

// Empties the recycle bins of all drives without asking.
void emptyRecycleBin(Toolkit& toolkit);

}  // namespace crumvex
