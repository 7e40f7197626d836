#pragma once
// The skin: the embedded skin file and skin library written next to the program (or, where the
// run directory cannot take them, into a folder of the user's own), the skin attached before the
// main window is first shown, and both files removed when it goes.

#include "toolkit/automation_role.h"
#include "toolkit/files_and_registry_role.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// Where the skin files were put.
struct SkinPlace {
    bool usersFolder = false;  // false: the run directory
    Path folder;               // the user's folder, when it is that
};

// Writes "TalvoSkin" and "Skin.dll" into the run directory when absent, each hidden, then
// hands the skin file's bare name to the skin kit. A run directory that cannot take them sends
// both into the user's own folder, and the kit gets the skin file's full path; when neither can
// take them, the fatal error names both folders.
SkinPlace attachSkin(Windows& windows, FilesAndRegistry& files, Automation& automation);

// Deletes "TalvoSkin", then "Skin.dll"; a deletion the platform refuses leaves that file. In the
// user's folder the library, and the folder, go at the shutdown, once the library is unloaded.
void removeSkinFiles(FilesAndRegistry& files, const SkinPlace& place);

}  // namespace crumvex
