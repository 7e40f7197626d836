#include "cleaning/folder_discovery.h"

#include "cleaning/folder_slots.h"

namespace crumvex {

void discoverFolders(Toolkit& toolkit) {
    for (const FolderSlot& slot : folderSlots()) {
        toolkit.setText(slot.box, slot.find(toolkit));
        // The test is made on the box's text, so an empty path shows the failure text too.
        if (toolkit.text(slot.box).empty()) {
            toolkit.setText(slot.box, Text{slot.failureText});
        }
    }
}

void openFolderOf(Toolkit& toolkit, ControlId pathBox) {
    toolkit.shellOpen(toolkit.text(pathBox));
}

}  // namespace crumvex
