#pragma once
// One cleaning cycle: the three folders of the path boxes deleted through the file-system
// automation component, then the recycle bins of all drives emptied without asking.

#include "cleaning/folder_guard.h"
#include "toolkit/toolkit.h"

namespace crumvex {

void runCleaningCycle(Toolkit& toolkit, FolderGuard& guard);

// Deletes the folder through a fresh file-system object, once the guard has let it through;
// nothing happens for a folder that is not there or may not go.
void deleteFolder(Toolkit& toolkit, FolderGuard& guard, const Text& path);

// Empties the recycle bins of all drives without asking.
void emptyRecycleBin(Toolkit& toolkit);

}  // namespace crumvex
