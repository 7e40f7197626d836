#pragma once
// The guard before every cleaning: a path from the registry or typed into a box is cleaned only
// when it names an existing folder that is none of the folders the user or the system cannot do
// without, holds none of them and lies in none of the system's trees. Folders are compared as the
// file system knows them, whatever their names, and the folder checked is held, so that it
// stays the folder that was checked until it has been cleaned.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "cleaning/protected_folders.h"
#include "toolkit/files_and_registry_role.h"

namespace crumvex {

class FolderGuard {
  public:
    explicit FolderGuard(FilesAndRegistry& files) : files_(files) {}

    // The folder of a path box's text, held: nothing when the text names no existing folder,
    // or one that may not be cleaned under any of its names or as the folder it is.
    std::unique_ptr<HeldFolder> folderToClean(const Path& path);

  private:
    // The protected folders are found again when the platform says they may have moved, and
    // once a minute all the same: not every change is announced.
    const ProtectedFolders& protectedFolders();
    // Found again at once, for a folder on a volume they were not found on: a drive came, or
    // the platform numbers its volumes anew. Once for each such volume.
    void findAgainForVolume(std::uint64_t volume);
    bool mayCleanHeld(const HeldFolder& folder, const AbsolutePath& path);
    void replaceProtectedFolders(ProtectedFolders found);

    FilesAndRegistry& files_;
    std::optional<ProtectedFolders> protected_;
    // The folders found, as the file system knows them and where it names them, to lie in none
    // of the system's trees: every folder above them was looked at. That holds while a folder is
    // what and where it was, until the protected folders are found again (at least once a
    // minute), so each cycle does not look at every folder up to the root again.
    std::set<std::pair<FolderIdentity, Path>> outsideTheTrees_;
    std::uint64_t changesSeen_ = 0;
    std::uint64_t foundAt_ = 0;  // the toolkit's clock, in milliseconds
};

}  // namespace crumvex
