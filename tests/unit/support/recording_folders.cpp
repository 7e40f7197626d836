// The folders of the recording files and registry: a small file system of folders, files and
// links, with identities, held folders and the platform's list of its folders. A folder's
// identity is given the first time it is held and stays with it through renames.

#include <algorithm>

#include "recording_files.h"

namespace crumvex::testing {

namespace {

// Lowers each byte through std::tolower, so under the default locale only ASCII letters change.
// identities_ and held_ are keyed by this form, so names differing only in case meet.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A path of the stand-in's tables, written in UTF-8.
std::optional<AbsolutePath> parsed(const std::string& path) {
    return parseAbsolutePath(unicode(path));
}

std::string textOf(const AbsolutePath& path) {
    return utf8(path.text());
}

// True when path names a direct entry of folder, with that entry's last name written to name; a
// root has no folder above it.
bool isEntryOf(const std::string& path, const AbsolutePath& folder, Path& name) {
    auto entry = parsed(path);
    if (!entry || entry->isRoot()) {
        return false;
    }
    name = entry->parts.back();
    entry->parts.pop_back();
    return samePath(*entry, folder);
}

bool matches(const std::string& stored, const AbsolutePath& path) {
    const auto entry = parsed(stored);
    return entry && samePath(*entry, path);
}

// The path that lies in `from`, moved to the same place in `to`.
AbsolutePath rebased(const AbsolutePath& path, const AbsolutePath& from, AbsolutePath to) {
    // Precondition: path lies within from. Example: C:\a\b\c moved from C:\a to D:\x gives
    // D:\x\b\c.
    to.parts.insert(to.parts.end(), path.parts.begin() + std::ptrdiff_t(from.parts.size()),
                    path.parts.end());
    return to;
}

// A path of the tables after the folder `from` was renamed `to`; as it was when it lies elsewhere.
std::string renamed(const std::string& path, const AbsolutePath& from, const AbsolutePath& to) {
    const auto place = parsed(path);
    return place && isWithin(*place, from) ? textOf(rebased(*place, from, to)) : path;
}

std::set<std::string> renamed(const std::set<std::string>& paths, const AbsolutePath& from,
                              const AbsolutePath& to) {
    std::set<std::string> result;
    for (const std::string& path : paths) {
        // Two paths that become one after the move leave a single entry.
        result.insert(renamed(path, from, to));
    }
    return result;
}

template <typename Value>
std::map<std::string, Value> renamed(const std::map<std::string, Value>& paths,
                                     const AbsolutePath& from, const AbsolutePath& to) {
    std::map<std::string, Value> result;
    for (const auto& [path, value] : paths) {
        result.emplace(renamed(path, from, to), value);
    }
    return result;
}

std::vector<Path> unicodePaths(const std::vector<std::string>& paths) {
    std::vector<Path> result;
    for (const std::string& path : paths) {
        result.push_back(unicode(path));
    }
    return result;
}

}  // namespace

// While one exists, its folder's lower-case name is in held_, which keeps renameFolder and
// deleteTree from taking that folder. It keeps a reference to its RecordingFiles, so it must not
// outlive it.
class RecordingFiles::FakeHeldFolder final : public HeldFolder {
  public:
    // The folder at `place` in the stand-in's tables, named `name` as it was reached.
    FakeHeldFolder(RecordingFiles& toolkit, FolderIdentity identity, AbsolutePath place,
                   const AbsolutePath& name, bool isLink)
        : toolkit_(toolkit),
          identity_(identity),
          folder_(std::move(place)),
          path_(name.text()),
          isLink_(isLink) {
        toolkit_.held_.insert(lowerCase(textOf(folder_)));
    }
    ~FakeHeldFolder() override {
        // held_ is a multiset, so each hold of the same folder counts; find and erase remove one
        // count, leaving the folder held while other holds live.
        toolkit_.held_.erase(toolkit_.held_.find(lowerCase(textOf(folder_))));
    }

    FolderIdentity identity() const override { return identity_; }
    const Path& path() const override { return path_; }
    bool isLink() const override { return isLink_; }
    std::vector<FolderEntry> entries() const override {
        // A held link is not followed, so it lists nothing.
        return isLink_ ? std::vector<FolderEntry>{} : toolkit_.entriesOf(folder_);
    }

  private:
    RecordingFiles& toolkit_;
    FolderIdentity identity_;
    AbsolutePath folder_;
    Path path_;
    bool isLink_;
};

bool RecordingFiles::isHeld(const std::string& folder) const {
    return held_.contains(lowerCase(textOf(*parsed(folder))));
}

std::vector<Path> RecordingFiles::everyKnownFolder(const std::vector<KnownFolder>& except) {
    // otherKnownFolders come first and ignore except; the named folders follow in KnownFolder
    // order, as the map sorts them.
    std::vector<Path> folders = unicodePaths(otherKnownFolders);
    for (const auto& [id, path] : knownFolders) {
        if (std::find(except.begin(), except.end(), id) == except.end()) {
            folders.push_back(unicode(path));
        }
    }
    return folders;
}

std::vector<Path> RecordingFiles::driveRoots() {
    return unicodePaths(drives);
}

std::uint64_t RecordingFiles::folderChanges() {
    return folderChangeCount;
}

// Applies at most one alias, the first in map order that covers the path, then follows links.
// Example: with C:\a linked to D:\b, C:\a\c becomes D:\b\c, while C:\a itself stays C:\a unless
// followLast is true.
std::optional<AbsolutePath> RecordingFiles::followLinks(const std::string& path,
                                                        bool followLast) const {
    auto resolved = parsed(path);
    if (!resolved) {
        return std::nullopt;
    }
    for (const auto& [alias, target] : folderAliases) {
        const auto aliasPath = parsed(alias);
        if (aliasPath && isWithin(*resolved, *aliasPath)) {
            resolved = rebased(*resolved, *aliasPath, *parsed(target));
            break;
        }
    }
    // Links may lead to links; a few rounds settle any chain a test sets up.
    for (int round = 0; round < 8; ++round) {
        // Each round tries every link in map order against the current result; a loop stops after
        // the eighth round, wherever it has reached.
        bool followed = false;
        for (const auto& [link, target] : folderLinks) {
            const auto linkPath = parsed(link);
            if (!linkPath || !isWithin(*resolved, *linkPath) ||
                (!followLast && samePath(*resolved, *linkPath))) {
                continue;
            }
            resolved = rebased(*resolved, *linkPath, *parsed(target));
            followed = true;
        }
        if (!followed) {
            break;
        }
    }
    return resolved;
}

// A folder exists when a stored folder lies at or below it, so folders above a stored one exist
// too. The answer is that stored entry cut to the path's depth. Example: with C:\Data\Old stored,
// C:\Data answers C:\Data.
std::optional<AbsolutePath> RecordingFiles::existingFolder(const AbsolutePath& path) const {
    for (const std::string& folder : existingFolders) {
        auto existing = parsed(folder);
        if (existing && isWithin(*existing, path)) {
            existing->parts.resize(path.parts.size());
            return existing;
        }
    }
    return std::nullopt;
}

// Only the first alias in map order that covers the given path and whose target covers place
// renames it. A place reached outside that target through a link keeps its own name.
AbsolutePath RecordingFiles::nameOf(const std::string& given, const AbsolutePath& place) const {
    const auto path = parsed(given);
    for (const auto& [alias, target] : folderAliases) {
        const auto aliasPath = parsed(alias);
        const auto targetPath = parsed(target);
        if (path && aliasPath && targetPath && isWithin(*path, *aliasPath) &&
            isWithin(place, *targetPath)) {
            return rebased(place, *targetPath, *aliasPath);
        }
    }
    return place;
}

// Follows every link, the last included, then requires an existing folder; the text is empty when
// the path does not parse or nothing exists there.
std::string RecordingFiles::resolveFolder(const std::string& path) {
    const auto resolved = followLinks(path, true);
    const auto found = resolved ? existingFolder(*resolved) : std::nullopt;
    return found ? textOf(nameOf(path, *found)) : std::string{};
}

Path RecordingFiles::resolveFolder(const Path& path) {
    return unicode(resolveFolder(utf8(path)));
}

// Identities are given on first request, so the order of holds decides the file numbers. The link
// prefix keeps a link's identity apart from that of the folder at the same path.
FolderIdentity RecordingFiles::identityOf(const AbsolutePath& path, bool link) {
    const std::string key = (link ? "link " : "") + lowerCase(textOf(path));
    auto found = identities_.find(key);
    if (found == identities_.end()) {
        // Each drive or share is a volume of its own; no file number is given twice.
        const auto volume = std::hash<std::string>{}(lowerCase(utf8(path.root)));
        found = identities_.emplace(key, FolderIdentity{volume, ++lastFileNumber_}).first;
    }
    return found->second;
}

// Goes through holdFolder, so it counts in holdsMade and runs beforeHold; the hold ends on return.
std::optional<FolderIdentity> RecordingFiles::identityAt(const std::string& path) {
    const auto held = holdFolder(unicode(path));
    return held ? std::optional(held->identity()) : std::nullopt;
}

std::unique_ptr<HeldFolder> RecordingFiles::holdFolder(const Path& wide) {
    ++holdsMade;
    const std::string path = utf8(wide);
    // The hook runs before any table is read, so a swap it makes is what this hold sees.
    if (beforeHold) {
        beforeHold(path);
    }
    // The last name is left unfollowed first, so a reparse link at the path is held as the link
    // itself. Links not in reparseLinks are followed below without showing.
    const auto named = followLinks(path, false);
    if (!named) {
        return nullptr;
    }
    const bool shownAsLink = std::any_of(reparseLinks.begin(), reparseLinks.end(),
                                         [&](const auto& link) { return matches(link, *named); });
    if (shownAsLink) {
        return std::make_unique<FakeHeldFolder>(*this, identityOf(*named, true), *named,
                                                nameOf(path, *named), true);
    }
    const auto resolved = followLinks(path, true);
    const auto folder = resolved ? existingFolder(*resolved) : std::nullopt;
    // unreadableFolders is matched exactly against the spelling as stored.
    if (!folder || unreadableFolders.contains(textOf(*folder))) {
        return nullptr;
    }
    return std::make_unique<FakeHeldFolder>(*this, identityOf(*folder, false), *folder,
                                            nameOf(path, *folder), false);
}

bool RecordingFiles::renameFolder(const std::string& from, const std::string& to) {
    const auto source = parsed(from);
    const auto target = parsed(to);
    // The root and a folder that does not exist are refused; the target is not checked.
    if (!source || !target || source->isRoot() || !existingFolder(*source)) {
        return false;
    }
    // A held folder cannot be renamed, nor can a folder that holds it.
    const auto inside = [&source](const std::string& path) {
        const auto place = parsed(path);
        return place && isWithin(*place, *source);
    };
    if (std::any_of(held_.begin(), held_.end(), inside)) {
        return false;
    }
    std::map<std::string, FolderIdentity> identities;
    for (const auto& [key, identity] : identities_) {
        // 5 is the length of the link prefix, which is put back after renaming.
        const bool link = key.starts_with("link ");
        const std::string folder = key.substr(link ? 5 : 0);
        identities.emplace((link ? "link " : "") + lowerCase(renamed(folder, *source, *target)),
                           identity);
    }
    identities_ = std::move(identities);
    // Link targets stay as they were. folderAliases, knownFolders, undeletableFiles and
    // unwritableFolders are not renamed either.
    existingFolders = renamed(existingFolders, *source, *target);
    files = renamed(files, *source, *target);
    folderLinks = renamed(folderLinks, *source, *target);
    reparseLinks = renamed(reparseLinks, *source, *target);
    unremovableLinks = renamed(unremovableLinks, *source, *target);
    unreadableFolders = renamed(unreadableFolders, *source, *target);
    return true;
}

bool RecordingFiles::removeFolderLink(const Path& wide) {
    const std::string path = utf8(wide);
    log.push_back("removeFolderLink " + path);
    // The link is found as holdFolder finds one, with every name before the last followed. Only
    // links in reparseLinks can go, and listed unremovable ones answer false.
    const auto named = followLinks(path, false);
    const auto link = std::find_if(reparseLinks.begin(), reparseLinks.end(),
                                   [&](const auto& l) { return named && matches(l, *named); });
    if (link == reparseLinks.end() || unremovableLinks.contains(*link)) {
        return false;
    }
    // Erased by value first, since erasing through the iterator invalidates it.
    folderLinks.erase(*link);
    reparseLinks.erase(link);
    return true;
}

std::vector<FolderEntry> RecordingFiles::entriesOf(const AbsolutePath& folder) const {
    // Entries come from three tables: subfolders implied one level down by existingFolders, links
    // directly inside, and files directly inside. Only the subfolders are deduplicated,
    // case-insensitively, so a link or file sharing a subfolder's name appears twice.
    std::vector<FolderEntry> entries;
    Path name;
    std::set<std::string> seen;
    for (const std::string& path : existingFolders) {
        auto below = parsed(path);
        if (below && below->parts.size() > folder.parts.size() && isWithin(*below, folder)) {
            below->parts.resize(folder.parts.size() + 1);
            if (seen.insert(lowerCase(utf8(below->parts.back()))).second) {
                entries.push_back({below->parts.back(), true, false});
            }
        }
    }
    for (const auto& [link, target] : folderLinks) {
        if (isEntryOf(link, folder, name)) {
            entries.push_back({name, true, reparseLinks.contains(link)});
        }
    }
    for (const auto& [path, file] : files) {
        if (isEntryOf(path, folder, name)) {
            entries.push_back({name, file.directory, false});
        }
    }
    return entries;
}

void RecordingFiles::deleteTree(const AbsolutePath& folder, int depth) {
    if (depth > 8) {
        return;  // a loop of links
    }
    const auto inside = [&folder](const std::string& path) {
        const auto entry = parsed(path);
        return entry && isWithin(*entry, folder);
    };
    // A copy is walked, since the recursion and the erases change folderLinks; each link inside
    // goes after the tree it leads to.
    for (const auto& [link, target] : std::map(folderLinks)) {
        if (inside(link)) {
            if (const auto into = parsed(target)) {
                deleteTree(*into, depth + 1);
            }
            folderLinks.erase(link);
            reparseLinks.erase(link);
        }
    }
    // A held folder cannot be removed; what is inside it can.
    std::erase_if(existingFolders,
                  [&](const std::string& path) { return inside(path) && !isHeld(path); });
    // Folders above a held one still exist, since existingFolder derives them from it; files
    // inside a held folder go too.
    std::erase_if(files, [&inside](const auto& file) { return inside(file.first); });
}

}  // namespace crumvex::testing
