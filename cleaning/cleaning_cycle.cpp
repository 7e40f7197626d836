#include "cleaning/cleaning_cycle.h"

#include <cstdint>

#include "cleaning/folder_contents.h"

namespace crumvex {

namespace {

using GetDesktopWindowFunction = void*();
using EmptyRecycleBinFunction = std::int32_t(void* owner, const char* rootPath,
                                             std::uint32_t flags);

}  // namespace

void startCleaningCycle(Windows& windows, FilesAndRegistry& files, Automation& automation,
                        FolderGuard& guard, const PathsInEffect& paths) {
    const FoldersToClean folders = paths.folders();
    // The guard is the worker's alone: only one cycle runs at a time. The work touches no
    // window, so it is handed the files and automation roles and nothing else.
    windows.startWork([&files, &automation, &guard, folders](std::stop_token stop) {
        runCleaningCycle(files, automation, guard, folders, stop);
    });
}

void runCleaningCycle(FilesAndRegistry& files, Automation& automation, FolderGuard& guard,
                      const FoldersToClean& folders, std::stop_token stop) {
    for (const Path& folder : folders) {
        if (stop.stop_requested()) {
            return;
        }
        deleteFolder(files, automation, guard, folder, stop);
    }
    if (!stop.stop_requested()) {
        emptyRecycleBin(automation);
    }
}

void deleteFolder(FilesAndRegistry& files, Automation& automation, FolderGuard& guard,
                  const Path& path, std::stop_token stop) {
    // Skipped like a folder that is not there: the cycle shows nothing either way.
    const auto folder = guard.folderToClean(path);
    if (!folder) {
        return;
    }
    const auto items = contentsToDelete(files, *folder, stop);
    if (items.empty()) {
        return;  // an empty folder needs no file-system object, and a cycle stays cheap
    }
    AutomationObject fileSystem;
    if (automation.createObject(fileSystem, "scripting.FileSystemObject")) {
        for (const ItemToDelete& item : items) {
            if (stop.stop_requested()) {
                break;  // Stop or Exit: nothing more is deleted
            }
            // The component stops at the first error inside what it is handed: one entry at a
            // time, a file in use keeps only itself.
            const AutomationObject entry = automation.callForObject(
                fileSystem, item.isFolder ? "GetFolder" : "GetFile", {item.path});
            automation.callMember(entry, "Delete");  // nothing happens on an empty object
        }
    }
    // No automation object outlives the cleaning of one folder, and the folder is held until
    // the component is done with it.
    fileSystem.clear();
}

void emptyRecycleBin(Automation& automation) {
    void* const owner =
        bindExternal<GetDesktopWindowFunction>(automation, "user32", "GetDesktopWindow")();
    // The empty root path stands for the recycle bins of all drives; nobody is asked.
    bindExternal<EmptyRecycleBinFunction>(automation, "shell32.dll", "SHEmptyRecycleBinA")(
        owner, "", RecycleBinFlag::noConfirmation);
}

}  // namespace crumvex
