#include "cleaning/folder_guard.h"

namespace crumvex {

std::unique_ptr<HeldFolder> FolderGuard::folderToClean(const Path& path) {
    const auto given = parseAbsolutePath(path);
    if (!given || !mayCleanByName(*given, protectedFolders())) {
        return nullptr;
    }
    auto folder = files_.holdFolder(given->text());
    if (folder && folder->isLink()) {
        // A link names the folder it leads to: that folder is the one held and checked.
        folder = files_.holdFolder(files_.resolveFolder(given->text()));
    }
    if (!folder || folder->isLink()) {
        return nullptr;
    }
    findAgainForVolume(folder->identity().volume);
    // What the platform names the held folder decides too: a short name or a link on the way
    // may stand for a protected folder.
    const auto held = parseAbsolutePath(folder->path());
    if (!held || !mayCleanByName(*held, protectedFolders()) || !mayCleanHeld(*folder, *held)) {
        return nullptr;
    }
    return folder;
}

bool FolderGuard::mayCleanHeld(const HeldFolder& folder, const AbsolutePath& path) {
    const ProtectedFolders& protectedFolders = this->protectedFolders();
    if (protectedFolders.keptOrHolding.contains(folder.identity()) ||
        protectedFolders.treeRoots.contains(folder.identity())) {
        return false;
    }
    const auto folderWhereItIs = std::make_pair(folder.identity(), path.text());
    if (outsideTheTrees_.contains(folderWhereItIs)) {
        return true;
    }
    // Every folder above it, as the file system knows it, is no root of a tree. One whose
    // identity cannot be read leaves the folder where it is.
    for (AbsolutePath above = path; !above.isRoot();) {
        above.parts.pop_back();
        const auto held = files_.holdFolder(above.text());
        if (!held || protectedFolders.treeRoots.contains(held->identity())) {
            return false;
        }
    }
    outsideTheTrees_.insert(folderWhereItIs);
    return true;
}

void FolderGuard::replaceProtectedFolders(ProtectedFolders found) {
    protected_ = std::move(found);
    outsideTheTrees_.clear();
}

void FolderGuard::findAgainForVolume(std::uint64_t volume) {
    if (!protectedFolders().volumes.contains(volume)) {
        replaceProtectedFolders(findProtectedFolders(files_));
        protected_->volumes.insert(volume);
    }
}

const ProtectedFolders& FolderGuard::protectedFolders() {
    const std::uint64_t changes = files_.folderChanges();
    const std::uint64_t now = files_.milliseconds();
    if (!protected_ || changes != changesSeen_ || now - foundAt_ >= 60'000) {
        replaceProtectedFolders(findProtectedFolders(files_));
        changesSeen_ = changes;
        foundAt_ = now;
    }
    return *protected_;
}

}  // namespace crumvex
