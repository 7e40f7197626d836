#include "cleaning/protected_folders.h"

#include <algorithm>

#include "cleaning/folder_slots.h"

namespace crumvex {

namespace {

// The folders the service exists to clean: every other folder the platform knows is kept.
std::vector<KnownFolder> serviceFolders() {
    std::vector<KnownFolder> folders;
    for (const FolderSlot& slot : folderSlots()) {
        if (slot.knownFolder) {
            folders.push_back(*slot.knownFolder);
        }
    }
    return folders;
}

// Nothing inside these is ever cleaned.
constexpr KnownFolder systemTrees[] = {
    KnownFolder::windows,     KnownFolder::programFiles, KnownFolder::programFilesX86,
    KnownFolder::programData, KnownFolder::publicFolder,
};

class Finder {
  public:
    explicit Finder(FilesAndRegistry& files) : files_(files) {}

    // A folder that is never cleaned, and neither is any folder above it.
    void keep(const Path& path) {
        addNames(path, found_.keptNames);
        for (const auto& held : heldUnderBothNames(path)) {
            found_.keptOrHolding.insert(held->identity());
            addFoldersAbove(held->path());
        }
    }

    // A folder whose whole tree is never cleaned.
    void keepTree(const Path& path) {
        keep(path);
        addNames(path, found_.treeNames);
        for (const auto& held : heldUnderBothNames(path)) {
            found_.treeRoots.insert(held->identity());
        }
    }

    // Every profile in the folder of profiles is kept; another user's is a tree of its own.
    void keepProfiles() {
        const Path profiles = files_.knownFolder(KnownFolder::userProfiles);
        const Path ownProfile = files_.knownFolder(KnownFolder::profile);
        keep(profiles);
        keep(ownProfile);
        const auto folder = files_.holdFolder(profiles);
        const auto own = files_.holdFolder(files_.resolveFolder(ownProfile));
        if (!folder || folder->isLink()) {
            return;
        }
        for (const FolderEntry& entry : folder->entries()) {
            const Path profile = entryPath(folder->path(), entry.name);
            const auto held = entry.isFolder ? files_.holdFolder(profile) : nullptr;
            if (held && own && held->identity() == own->identity()) {
                continue;
            }
            keepTree(profile);
        }
    }

    ProtectedFolders take() {
        for (const auto& identities : {found_.keptOrHolding, found_.treeRoots}) {
            for (const FolderIdentity& identity : identities) {
                found_.volumes.insert(identity.volume);
            }
        }
        return std::move(found_);
    }

  private:
    // The text as given and as the platform resolves it. A folder that is not there, or cannot
    // be opened, is kept by its name alone.
    void addNames(const Path& path, std::vector<AbsolutePath>& names) {
        for (const Path& name : {path, files_.resolveFolder(path)}) {
            if (auto parsed = parseAbsolutePath(name)) {
                names.push_back(std::move(*parsed));
            }
        }
    }

    // The folder held as named, and, when that is a link, the folder it leads to.
    std::vector<std::unique_ptr<HeldFolder>> heldUnderBothNames(const Path& path) {
        std::vector<std::unique_ptr<HeldFolder>> held;
        if (!parseAbsolutePath(path)) {
            return held;
        }
        for (const Path& name : {path, files_.resolveFolder(path)}) {
            if (auto folder = files_.holdFolder(name)) {
                held.push_back(std::move(folder));
            }
        }
        return held;
    }

    void addFoldersAbove(const Path& path) {
        auto above = parseAbsolutePath(path);
        while (above && !above->isRoot()) {
            above->parts.pop_back();
            const Path text = above->text();
            if (!foldersAboveSeen_.insert(text).second) {
                return;  // and so was everything above it
            }
            if (const auto held = files_.holdFolder(text)) {
                found_.keptOrHolding.insert(held->identity());
            }
        }
    }

    FilesAndRegistry& files_;
    ProtectedFolders found_;
    std::set<Path> foldersAboveSeen_;
};

}  // namespace

ProtectedFolders findProtectedFolders(FilesAndRegistry& files) {
    Finder finder(files);
    for (const Path& folder : files.everyKnownFolder(serviceFolders())) {
        finder.keep(folder);
    }
    for (const KnownFolder tree : systemTrees) {
        finder.keepTree(files.knownFolder(tree));
    }
    finder.keepProfiles();
    finder.keep(files.runDirectory());
    for (const Path& root : files.driveRoots()) {
        finder.keep(root);
    }
    return finder.take();
}

bool mayCleanByName(const AbsolutePath& folder, const ProtectedFolders& protectedFolders) {
    if (folder.isRoot()) {
        return false;
    }
    const auto holds = [&folder](const AbsolutePath& kept) { return isWithin(kept, folder); };
    const auto liesIn = [&folder](const AbsolutePath& tree) { return isWithin(folder, tree); };
    return std::none_of(protectedFolders.keptNames.begin(), protectedFolders.keptNames.end(),
                        holds) &&
           std::none_of(protectedFolders.treeNames.begin(), protectedFolders.treeNames.end(),
                        liesIn);
}

}  // namespace crumvex
