#include "cleaning/folder_discovery.h"

#include "cleaning/folder_slots.h"

namespace crumvex {

void discoverFolders(Windows& windows, FilesAndRegistry& files, PathsInEffect& paths) {
    const auto slots = folderSlots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const ControlId box = slots[slot].box;
        windows.setPath(box, slots[slot].find(files));
        // The test is made on the box's text, so an empty path shows the failure text too.
        const Path shown = windows.path(box);
        if (shown.empty()) {
            windows.setText(box, Text{slots[slot].failureText});
        }
        paths.found(slot, shown);
    }
}

void openFolderOf(Windows& windows, FilesAndRegistry& shell, ControlId pathBox) {
    shell.shellOpen(windows.path(pathBox));
}

}  // namespace crumvex
