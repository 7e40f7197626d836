// libFuzzer target: the guard and the link check together, on a small file system of folders,
// files and links that the input makes, against a component that follows every link. Whatever
// the input, a cleaning removes nothing outside the folder the guard held, and nothing at all
// when that folder is protected: a folder the platform knows, one that holds one, or one inside
// Windows, the program folders, ProgramData or another user's profile.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cleaning/cleaning_cycle.h"
#include "support/recording_automation.h"
#include "support/recording_files.h"
#include "toolkit/absolute_path.h"

namespace {

using crumvex::AbsolutePath;
using crumvex::testing::unicode;

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The folders the input may make exist, the first ones protected in every way there is.
const std::vector<std::string> folders = {
    "C:\\Users\\user",
    "C:\\Users\\user\\Documents",
    "C:\\Users\\user\\AppData\\Local",
    "C:\\Windows\\Temp",
    "C:\\Users\\other\\Cache",
    "C:\\Program Files\\Browser",
    "C:\\Users\\user\\AppData\\Local\\Temp",
    "C:\\Users\\user\\AppData\\Local\\Temp\\setup",
    "C:\\Users\\user\\Documents\\Old cache",
    "D:\\Cache",
    "D:\\Cache\\pages",
    "D:\\Cache\\pages\\deep",
};
// Where links may be: right in a folder being cleaned, deep inside one, as a box's folder, or a
// drive of its own.
const std::vector<std::string> linkPlaces = {
    "C:\\Users\\user\\AppData\\Local\\Temp\\link",
    "C:\\Users\\user\\AppData\\Local\\Temp\\setup\\link",
    "D:\\Cache\\pages\\link",
    "D:\\Box",
    "E:\\",
};

bool protectedPath(const AbsolutePath& path) {
    for (const char* kept :
         {"C:\\Users\\user", "C:\\Users\\user\\Documents", "C:\\Users\\user\\AppData\\Local",
          "C:\\Users\\user\\AppData", "C:\\Users", "C:\\Windows", "C:\\Program Files"}) {
        if (crumvex::isWithin(*crumvex::parseAbsolutePath(unicode(kept)), path)) {
            return true;  // is or holds a kept folder
        }
    }
    for (const char* tree : {"C:\\Windows", "C:\\Program Files", "C:\\Users\\other"}) {
        if (crumvex::isWithin(path, *crumvex::parseAbsolutePath(unicode(tree)))) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The input: which folders exist (two bytes), then for each link place a byte (none, or the
// folder it leads to, shown as a link or not, removable or not), then the box's path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2 + linkPlaces.size() + 1) {
        return 0;
    }
    crumvex::testing::RecordingFiles fileSystem;
    crumvex::testing::RecordingAutomation automation{fileSystem};
    fileSystem.drives = {"C:\\", "D:\\"};
    fileSystem.knownFolders[crumvex::KnownFolder::userProfiles] = "C:\\Users";
    const unsigned existing = data[0] | unsigned(data[1]) << 8;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (existing & (1u << i)) {
            fileSystem.existingFolders.insert(folders[i]);
            fileSystem.files[folders[i] + "\\canary.txt"] = {};
        }
    }
    for (std::size_t i = 0; i < linkPlaces.size(); ++i) {
        const std::uint8_t link = data[2 + i];
        if (link % 16 >= folders.size()) {
            continue;
        }
        fileSystem.folderLinks[linkPlaces[i]] = folders[link % 16];
        if (link & 0x10) {
            fileSystem.reparseLinks.insert(linkPlaces[i]);
        }
        if (link & 0x20) {
            fileSystem.unremovableLinks.insert(linkPlaces[i]);
        }
    }
    const std::uint8_t box = data[2 + linkPlaces.size()];
    const std::string path =
        box % 2 ? linkPlaces[(box / 2) % linkPlaces.size()] : folders[(box / 2) % folders.size()];
    const auto before = fileSystem.files;

    crumvex::FolderGuard guard(fileSystem);
    const auto heldPath = [&] {
        const auto held = guard.folderToClean(unicode(path));
        return held ? crumvex::parseAbsolutePath(held->path()) : std::nullopt;
    }();
    crumvex::deleteFolder(fileSystem, automation, guard, unicode(path));

    for (const auto& [file, contents] : before) {
        if (fileSystem.files.contains(file)) {
            continue;
        }
        // Gone: it lay inside the folder the guard held, which is none of the protected.
        require(heldPath.has_value());
        require(!protectedPath(*heldPath));
        require(crumvex::isWithin(*crumvex::parseAbsolutePath(unicode(file)), *heldPath));
    }
    return 0;
}
