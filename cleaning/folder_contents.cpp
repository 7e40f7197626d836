#include "cleaning/folder_contents.h"

#include <set>

#include "toolkit/absolute_path.h"

namespace crumvex {

namespace {

class WayOutCheck {
  public:
    WayOutCheck(Toolkit& toolkit, const HeldFolder& folder)
        : toolkit_(toolkit), inside_(*parseAbsolutePath(folder.path())) {
        walked_.insert(folder.identity());
    }

    // True when nothing below the entry leads out of the folder being cleaned, once the links
    // that do have been removed as links. The tree is walked without recursion: a hostile
    // tree may be deeper than the stack.
    bool staysInside(const Text& path, const FolderEntry& entry) {
        std::vector<std::pair<Text, FolderEntry>> waiting = {{path, entry}};
        while (!waiting.empty()) {
            const auto [next, nextEntry] = std::move(waiting.back());
            waiting.pop_back();
            if (nextEntry.isLink) {
                if (!linkStaysInside(next)) {
                    return false;
                }
                continue;
            }
            const auto folder = toolkit_.holdFolder(next);
            // A folder that became a link since it was listed, or whose place cannot be read,
            // is a way out as far as anyone can tell.
            if (!folder || folder->isLink() || !leadsInside(folder->path())) {
                return false;
            }
            if (!walked_.insert(folder->identity()).second) {
                continue;  // reached before under another name
            }
            for (const FolderEntry& inner : folder->entries()) {
                if (inner.isFolder) {
                    waiting.emplace_back(entryPath(next, inner.name), inner);
                }
            }
        }
        return true;
    }

    // True when the entry was a link out that is gone now: there is nothing left to hand over.
    bool removed(const Text& path) const { return removedLinks_.contains(path); }

  private:
    // A link that leads inside stays and is not walked: where it leads is walked on its own.
    bool linkStaysInside(const Text& path) {
        if (leadsInside(toolkit_.resolveFolder(path))) {
            return true;
        }
        if (!toolkit_.removeFolderLink(path)) {
            return false;
        }
        removedLinks_.insert(path);
        return true;
    }

    bool leadsInside(const Text& path) const {
        const auto parsed = parseAbsolutePath(path);
        return parsed && isWithin(*parsed, inside_);
    }

    Toolkit& toolkit_;
    const AbsolutePath inside_;
    std::set<FolderIdentity> walked_;
    std::set<Text> removedLinks_;
};

}  // namespace

std::vector<ItemToDelete> contentsToDelete(Toolkit& toolkit, const HeldFolder& folder) {
    std::vector<ItemToDelete> items;
    if (!parseAbsolutePath(folder.path())) {
        return items;
    }
    WayOutCheck check(toolkit, folder);
    for (const FolderEntry& entry : folder.entries()) {
        const Text path = entryPath(folder.path(), entry.name);
        // A file link or a hard link never takes what it names with it.
        if (!entry.isFolder || (check.staysInside(path, entry) && !check.removed(path))) {
            items.push_back({path, entry.isFolder});
        }
    }
    return items;
}

}  // namespace crumvex
