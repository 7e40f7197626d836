#include "cleaning/folder_guard.h"

#include <algorithm>

namespace crumvex {

namespace {

// The folders the user or the system cannot do without.
constexpr KnownFolder keptFolders[] = {
    KnownFolder::windows,      KnownFolder::programFiles, KnownFolder::programFilesX86,
    KnownFolder::programData,  KnownFolder::profile,      KnownFolder::desktop,
    KnownFolder::documents,    KnownFolder::downloads,    KnownFolder::pictures,
    KnownFolder::music,        KnownFolder::videos,       KnownFolder::roamingAppData,
    KnownFolder::localAppData,
};
constexpr KnownFolder systemTrees[] = {
    KnownFolder::windows,
    KnownFolder::programFiles,
    KnownFolder::programFilesX86,
};

// A folder under both of its names: as given, and as the platform resolves it. A folder that is
// not there is kept under the name given.
void addBothNames(Toolkit& toolkit, const Text& path, std::vector<AbsolutePath>& names) {
    for (const Text& name : {path, toolkit.resolveFolder(path)}) {
        if (auto parsed = parseAbsolutePath(name)) {
            names.push_back(std::move(*parsed));
        }
    }
}

}  // namespace

bool mayDelete(const AbsolutePath& folder, const ProtectedFolders& protectedFolders) {
    if (folder.isRoot()) {
        return false;
    }
    const auto holds = [&folder](const AbsolutePath& kept) { return isWithin(kept, folder); };
    const auto holdsFolder = [&folder](const AbsolutePath& tree) { return isWithin(folder, tree); };
    return std::none_of(protectedFolders.kept.begin(), protectedFolders.kept.end(), holds) &&
           std::none_of(protectedFolders.systemTrees.begin(), protectedFolders.systemTrees.end(),
                        holdsFolder);
}

std::optional<Text> FolderGuard::folderToDelete(const Text& path) {
    const auto given = parseAbsolutePath(path);
    if (!given || !mayDelete(*given, protectedFolders())) {
        return std::nullopt;
    }
    // A link or a short name may stand for a protected folder: the resolved path decides too,
    // and it is what the component gets, so that what was checked is what goes.
    const auto resolved = parseAbsolutePath(toolkit_.resolveFolder(given->text()));
    if (!resolved || !mayDelete(*resolved, protectedFolders())) {
        return std::nullopt;
    }
    return resolved->text();
}

const ProtectedFolders& FolderGuard::protectedFolders() {
    if (!protected_) {
        ProtectedFolders folders;
        for (const KnownFolder folder : keptFolders) {
            addBothNames(toolkit_, toolkit_.knownFolder(folder), folders.kept);
        }
        // AppData itself, which holds the Roaming and Local folders.
        for (const KnownFolder folder : {KnownFolder::roamingAppData, KnownFolder::localAppData}) {
            if (auto appData = parseAbsolutePath(toolkit_.knownFolder(folder))) {
                if (!appData->isRoot()) {
                    appData->parts.pop_back();
                    addBothNames(toolkit_, appData->text(), folders.kept);
                }
            }
        }
        addBothNames(toolkit_, toolkit_.runDirectory(), folders.kept);
        for (const KnownFolder folder : systemTrees) {
            addBothNames(toolkit_, toolkit_.knownFolder(folder), folders.systemTrees);
        }
        protected_ = std::move(folders);
    }
    return *protected_;
}

}  // namespace crumvex
