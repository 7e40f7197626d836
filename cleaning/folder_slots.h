#pragma once
// The folders the service cleans, one slot each: the one table that the discovery, the cycle and
// the guard read. A fourth folder is one more entry here, and its box and button in the form.

#include <optional>
#include <span>
#include <string_view>

#include "toolkit/files_and_registry_role.h"
#include "toolkit/form.h"

namespace crumvex {

struct FolderSlot {
    ControlId box;  // the path box that shows the folder and that the cycle reads
    Path (*find)(FilesAndRegistry& files);
    std::string_view failureText;  // shown in the box when no path is found
    // The platform's known folder it is, if it is one: the guard keeps every known folder but
    // those the service exists to clean.
    std::optional<KnownFolder> knownFolder;
};

// In the order of the boxes, which is the order of the cleaning.
std::span<const FolderSlot> folderSlots();

}  // namespace crumvex
