#pragma once
// One cleaning cycle: the contents of the three folders of the path boxes deleted through the
// file-system automation component, then the recycle bins of all drives emptied without asking.
// The cycle runs beside the window, on the toolkit's worker, so that the window answers while a
// large folder is emptied; it is given the files and automation roles only, never the windows.

#include <stop_token>

#include "cleaning/folder_guard.h"
#include "cleaning/paths_in_effect.h"
#include "toolkit/automation_role.h"
#include "toolkit/files_and_registry_role.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// The cleaning timer's tick: the cycle starts on the worker with the boxes' paths in effect now.
// A tick that comes while a cycle runs is skipped, so that cycles never queue up.
void startCleaningCycle(Windows& windows, FilesAndRegistry& files, Automation& automation,
                        FolderGuard& guard, const PathsInEffect& paths);

// Empties each folder in turn, then the recycle bins. Once a stop is asked for, nothing more is
// handed to the component: the entry in hand is the last.
void runCleaningCycle(FilesAndRegistry& files, Automation& automation, FolderGuard& guard,
                      const FoldersToClean& folders, std::stop_token stop);

// Empties the folder once the guard has let it through, and keeps it: programs go on writing
// to their temporary directory. Each entry goes to the component on its own while the folder is
// held, through a fresh file-system object for the folder; nothing happens for a folder that is
// not there, may not be cleaned or is empty already. Before each entry it asks the stop token.
void deleteFolder(FilesAndRegistry& files, Automation& automation, FolderGuard& guard,
                  const Path& path, std::stop_token stop = {});

// Empties the recycle bins of all drives without asking.
void emptyRecycleBin(Automation& automation);

}  // namespace crumvex
