#include "cleaning/cleaning_cycle.h"

#include <cstdint>

#include "ids/main_window.h"

namespace crumvex {

namespace {

using GetDesktopWindowFunction = void*();
using EmptyRecycleBinFunction = std::int32_t(void* owner, const char* rootPath,
                                             std::uint32_t flags);
constexpr std::uint32_t noConfirmation = 1;  // SHERB_NOCONFIRMATION

}  // namespace

void runCleaningCycle(Toolkit& toolkit, FolderGuard& guard) {
    for (const ControlId box : {ids::cookiesPathBox, ids::cachePathBox, ids::tempPathBox}) {
        deleteFolder(toolkit, guard, toolkit.text(box));
    }
    emptyRecycleBin(toolkit, false);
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

void emptyRecycleBin(Toolkit& toolkit, bool askFirst) {
    void* const owner =
        bindExternal<GetDesktopWindowFunction>(toolkit, "user32", "GetDesktopWindow")();
    const std::uint32_t flags = askFirst ? 0 : noConfirmation;
    // The empty root path stands for the recycle bins of all drives.
    bindExternal<EmptyRecycleBinFunction>(toolkit, "shell32.dll", "SHEmptyRecycleBinA")(owner, "",
                                                                                        flags);
}

}  // namespace crumvex
