#pragma once
// One cleaning cycle: the three folders of the path boxes deleted through the file-system
// automation component, then the recycle bins of all drives emptied without asking.

#include "toolkit/toolkit.h"

namespace crumvex {

void runCleaningCycle(Toolkit& toolkit);

// Deletes the folder through a fresh file-system object; nothing happens when there is none.
void deleteFolder(Toolkit& toolkit, const Text& path);

void emptyRecycleBin(Toolkit& toolkit, bool askFirst);

}  // namespace crumvex
