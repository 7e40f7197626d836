#pragma once
// The three folders the service deletes: found once when the main window is created, shown in
// their path boxes, each opened by the button beside its box.

#include "cleaning/paths_in_effect.h"
#include "toolkit/files_and_registry_role.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// Fills the boxes of the folder slots in their order, each path found in effect for its box; a
// path that cannot be found shows as its slot's failure text, and none is in effect.
void discoverFolders(Windows& windows, FilesAndRegistry& files, PathsInEffect& paths);

// Hands the box's current text to the shell, whatever it holds.
void openFolderOf(Windows& windows, FilesAndRegistry& shell, ControlId pathBox);

}  // namespace crumvex
