/*
 * Keeps one path per slot, in the order of the folder slots, and maps a box to its slot by
 * scanning that table. Paths are set by slot index at discovery, then by box when the user
 * confirms a text.
 */
#include "cleaning/paths_in_effect.h"

#include <stdexcept>
#include <string>

#include "cleaning/folder_slots.h"

namespace crumvex {

// Every slot starts with an empty path, so a slot with nothing found cleans nothing.
PathsInEffect::PathsInEffect() : inEffect_(folderSlots().size()) {}

void PathsInEffect::found(std::size_t slot, const Path& path) {
    // at() throws std::out_of_range for an index beyond the table.
    inEffect_.at(slot) = path;
}

void PathsInEffect::confirm(Windows& windows, ControlId box) {
    inEffectFor(box) = windows.path(box);
}

void PathsInEffect::confirmFocused(Windows& windows) {
    for (const FolderSlot& slot : folderSlots()) {
        if (windows.hasFocus(slot.box)) {
            confirm(windows, slot.box);
        }
    }
}

// A linear scan; the first slot whose box matches wins.
Path& PathsInEffect::inEffectFor(ControlId box) {
    const auto slots = folderSlots();
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot].box == box) {
            return inEffect_[slot];
        }
    }
    // Only a fault of the program's own form names a box that is no slot's.
    throw std::logic_error("not a path box: " + std::string(box.role));
}

}  // namespace crumvex
