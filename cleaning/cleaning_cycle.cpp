#include "cleaning/cleaning_cycle.h"

#include <cstdint>

#include "ids/main_window.h"

namespace crumvex {

namespace {

using GetDesktopWindowFunction = void*();
using EmptyRecycleBinFunction = std::int32_t(void* owner, const char* rootPath,
                                             std::uint32_t flags);

}  // namespace

void runCleaningCycle(Toolkit& toolkit, FolderGuard& guard) {
    for (const ControlId box : {ids::cookiesPathBox, ids::cachePathBox, ids::tempPathBox}) {
        deleteFolder(toolkit, guard, toolkit.text(box));
    }
    emptyRecycleBin(toolkit);
}

void deleteFolder(Toolkit& toolkit, FolderGuard& guard, const Text& path) {
    // Skipped like a folder that GetFolder cannot find: the cycle shows nothing either way.
    const auto checked = guard.folderToDelete(path);
    if (!checked) {
        return;
    }
    AutomationObject fileSystem;
    AutomationObject folder;
    if (toolkit.createObject(fileSystem, "scripting.FileSystemObject")) {
        folder.clear();
        folder = toolkit.callForObject(fileSystem, "GetFolder", {*checked});
        toolkit.callMember(folder, "Delete");  // nothing happens on an empty folder object
    }
    // No automation object outlives the deletion of one folder.
    fileSystem.clear();
    folder.clear();
}

void emptyRecycleBin(Toolkit& toolkit) {
    void* const owner =
        bindExternal<GetDesktopWindowFunction>(toolkit, "user32", "GetDesktopWindow")();
    // The empty root path stands for the recycle bins of all drives; nobody is asked.
    bindExternal<EmptyRecycleBinFunction>(toolkit, "shell32.dll", "SHEmptyRecycleBinA")(
        owner, "", RecycleBinFlag::noConfirmation);
}

}  // namespace crumvex
