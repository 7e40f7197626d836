// The folders of the recording files and registry: a small file system of folders, files and
// links, with identities, held folders and the platform's list of its folders.

#include <algorithm>

#include "recording_files.h"

namespace crumvex::testing {

namespace {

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

std::vector<Path> unicodePaths(const std::vector<std::string>& paths) {
    std::vector<Path> result;
    for (const std::string& path : paths) {
        result.push_back(unicode(path));
    }
    return result;
}

}  // namespace

class RecordingFiles::FakeHeldFolder final : public HeldFolder {
  public:
    FakeHeldFolder(RecordingFiles& toolkit, FolderIdentity identity, AbsolutePath path, bool isLink)
        : toolkit_(toolkit),
          identity_(identity),
          folder_(std::move(path)),
          path_(folder_.text()),
          isLink_(isLink) {
        toolkit_.held_.insert(lowerCase(utf8(path_)));
    }
    ~FakeHeldFolder() override {
        toolkit_.held_.erase(toolkit_.held_.find(lowerCase(utf8(path_))));
    }

    FolderIdentity identity() const override { return identity_; }
    const Path& path() const override { return path_; }
    bool isLink() const override { return isLink_; }
    std::vector<FolderEntry> entries() const override {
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

std::optional<AbsolutePath> RecordingFiles::followLinks(const std::string& path,
                                                        bool followLast) const {
    auto resolved = parsed(path);
    if (!resolved) {
        return std::nullopt;
    }
    // Links may lead to links; a few rounds settle any chain a test sets up.
    for (int round = 0; round < 8; ++round) {
        bool followed = false;
        for (const auto& [link, target] : folderLinks) {
            const auto linkPath = parsed(link);
            if (!linkPath || !isWithin(*resolved, *linkPath) ||
                (!followLast && samePath(*resolved, *linkPath))) {
                continue;
            }
            auto into = parsed(target);
            into->parts.insert(into->parts.end(),
                               resolved->parts.begin() + std::ptrdiff_t(linkPath->parts.size()),
                               resolved->parts.end());
            resolved = into;
            followed = true;
        }
        if (!followed) {
            break;
        }
    }
    return resolved;
}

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

std::string RecordingFiles::resolveFolder(const std::string& path) {
    const auto resolved = followLinks(path, true);
    const auto found = resolved ? existingFolder(*resolved) : std::nullopt;
    return found ? textOf(*found) : std::string{};
}

Path RecordingFiles::resolveFolder(const Path& path) {
    return unicode(resolveFolder(utf8(path)));
}

FolderIdentity RecordingFiles::identityOf(const AbsolutePath& path, bool link) {
    const std::string key = (link ? "link " : "") + lowerCase(textOf(path));
    const auto [entry, added] = identities_.emplace(key, identities_.size() + 1);
    // Each drive or share is a volume of its own.
    const auto volume = std::hash<std::string>{}(lowerCase(utf8(path.root)));
    return FolderIdentity{volume, entry->second};
}

std::unique_ptr<HeldFolder> RecordingFiles::holdFolder(const Path& wide) {
    ++holdsMade;
    const std::string path = utf8(wide);
    const auto named = followLinks(path, false);
    if (!named) {
        return nullptr;
    }
    const bool shownAsLink = std::any_of(reparseLinks.begin(), reparseLinks.end(),
                                         [&](const auto& link) { return matches(link, *named); });
    if (shownAsLink) {
        return std::make_unique<FakeHeldFolder>(*this, identityOf(*named, true), *named, true);
    }
    const std::string resolved = resolveFolder(path);
    if (resolved.empty() || unreadableFolders.contains(resolved)) {
        return nullptr;
    }
    const auto folder = *parsed(resolved);
    return std::make_unique<FakeHeldFolder>(*this, identityOf(folder, false), folder, false);
}

bool RecordingFiles::removeFolderLink(const Path& wide) {
    const std::string path = utf8(wide);
    log.push_back("removeFolderLink " + path);
    const auto named = followLinks(path, false);
    const auto link = std::find_if(reparseLinks.begin(), reparseLinks.end(),
                                   [&](const auto& l) { return named && matches(l, *named); });
    if (link == reparseLinks.end() || unremovableLinks.contains(*link)) {
        return false;
    }
    folderLinks.erase(*link);
    reparseLinks.erase(link);
    return true;
}

std::vector<FolderEntry> RecordingFiles::entriesOf(const AbsolutePath& folder) const {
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
    std::erase_if(files, [&inside](const auto& file) { return inside(file.first); });
}

}  // namespace crumvex::testing
