#include "cleaning/folder_contents.h"

#include <set>

#include "toolkit/absolute_path.h"

namespace crumvex {

namespace {

// The component may follow any link it meets, and a link that leads inside the folder may lead
// to a place that holds a way out, so no link is left for it. A link the platform shows is
// removed as a link first: the cleaning would remove it anyway, and removing a link never
// touches what it leads to. A link the platform does not show (it is found where the folder
// held under its name is not the folder at that place) cannot be removed as a link: the entry
// that holds it is left for this cycle, and so is one whose place cannot be read.
class LinkCheck {
  public:
    LinkCheck(FilesAndRegistry& files, const HeldFolder& folder) : files_(files), folder_(folder) {}

    // True when nothing is left below the entry that the component could follow. The tree is
    // walked without recursion: a hostile tree may be deeper than the stack.
    bool leavesNoLink(const FolderEntry& entry) {
        std::vector<std::pair<Path, FolderEntry>> waiting = {
            {entryPath(folder_.path(), entry.name), entry}};
        while (!waiting.empty()) {
            const auto [path, next] = std::move(waiting.back());
            waiting.pop_back();
            if (next.isLink) {
                if (!files_.removeFolderLink(path)) {
                    return false;
                }
                removedLinks_.insert(path);
                continue;
            }
            const auto folder = files_.holdFolder(path);
            const auto held = folder ? parseAbsolutePath(folder->path()) : std::nullopt;
            const auto expected = parseAbsolutePath(path);
            if (!held || folder->isLink() || !expected || !samePath(*held, *expected)) {
                return false;
            }
            for (const FolderEntry& inner : folder->entries()) {
                if (inner.isFolder) {
                    waiting.emplace_back(entryPath(folder->path(), inner.name), inner);
                }
            }
        }
        return true;
    }

    // True when the entry was a link that is gone now: there is nothing left to hand over.
    bool removed(const Path& path) const { return removedLinks_.contains(path); }

  private:
    FilesAndRegistry& files_;
    const HeldFolder& folder_;
    std::set<Path> removedLinks_;
};

}  // namespace

std::vector<ItemToDelete> contentsToDelete(FilesAndRegistry& files, const HeldFolder& folder,
                                           std::stop_token stop) {
    std::vector<ItemToDelete> items;
    LinkCheck check(files, folder);
    for (const FolderEntry& entry : folder.entries()) {
        if (stop.stop_requested()) {
            break;
        }
        const Path path = entryPath(folder.path(), entry.name);
        // A file link or a hard link never takes what it names with it.
        if (!path.empty() &&
            (!entry.isFolder || (check.leavesNoLink(entry) && !check.removed(path)))) {
            items.push_back({path, entry.isFolder});
        }
    }
    return items;
}

}  // namespace crumvex
