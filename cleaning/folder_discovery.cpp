#include "cleaning/folder_discovery.h"

#include "cleaning/folder_slots.h"

namespace crumvex {

void discoverFolders(Windows& windows, FilesAndRegistry& files) {
    for (const FolderSlot& slot : folderSlots()) {
        windows.setPath(slot.box, slot.find(files));
        // The test is made on the box's text, so an empty path shows the failure text too.
        if (windows.path(slot.box).empty()) {
            windows.setText(slot.box, Text{slot.failureText});
        }
    }
}

void openFolderOf(Windows& windows, FilesAndRegistry& shell, ControlId pathBox) {
    shell.shellOpen(windows.path(pathBox));
}

}  // namespace crumvex
