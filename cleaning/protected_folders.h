#pragma once
// The folders the user or the system cannot do without: every folder the platform knows for
// them but the two the service cleans, the profiles, the run directory and the roots of the
// drives are kept, and nothing inside Windows, the program folders, ProgramData, the shared
// profile or another user's profile is touched. Each is known by its names, for a quick first
// look, and by its identity, which no other name of it can get past.

#include <set>
#include <vector>

#include "toolkit/absolute_path.h"
#include "toolkit/files_and_registry_role.h"

namespace crumvex {

struct ProtectedFolders {
    // By name: a kept folder and whatever holds it, and the roots of the system's trees.
    std::vector<AbsolutePath> keptNames;
    std::vector<AbsolutePath> treeNames;
    // By identity: every kept folder and every folder above one, and the roots of the trees.
    std::set<FolderIdentity> keptOrHolding;
    std::set<FolderIdentity> treeRoots;
    // The volumes those identities were read on.
    std::set<std::uint64_t> volumes;
};

// Asks the platform for the protected folders as they are now.
ProtectedFolders findProtectedFolders(FilesAndRegistry& files);

// The quick look by name: false when the folder is a bare root, is or holds a kept folder, or
// lies in one of the trees.
bool mayCleanByName(const AbsolutePath& folder, const ProtectedFolders& protectedFolders);

}  // namespace crumvex
