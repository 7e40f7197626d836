#include "cleaning/settled_paths.h"

#include "cleaning/folder_slots.h"

namespace crumvex {

FoldersToClean SettledPaths::read(Windows& windows) {
    const auto slots = folderSlots();
    lastLeft_.resize(slots.size());
    FoldersToClean folders;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (!windows.hasFocus(slots[slot].box)) {
            lastLeft_[slot] = windows.path(slots[slot].box);
        }
        // An empty path names no folder: the slot is skipped.
        folders.push_back(lastLeft_[slot].value_or(Path{}));
    }
    return folders;
}

}  // namespace crumvex
