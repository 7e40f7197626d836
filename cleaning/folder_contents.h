#pragma once
// What inside a folder being cleaned may be handed to the file-system component. The component
// may follow a link into whatever it leads to, so no link is left for it: a link the platform
// shows as one is removed as a link first, and an entry that still holds a link is left for this
// cycle.

#include <stop_token>
#include <vector>

#include "toolkit/files_and_registry_role.h"

namespace crumvex {

struct ItemToDelete {
    Path path;
    bool isFolder = false;
};

// The entries of the folder that may be handed over, in the order it lists them; once a stop is
// asked for, no more are looked at.
std::vector<ItemToDelete> contentsToDelete(FilesAndRegistry& files, const HeldFolder& folder,
                                           std::stop_token stop = {});

}  // namespace crumvex
