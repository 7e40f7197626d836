#include "skin/skin_setup.h"

#include <optional>

#include "resources/blocks.h"
#include "skin/skin_folders.h"

namespace crumvex {

namespace {

const Path skinFileName = u"TalvoSkin";
const Path skinLibraryName = u"Skin.dll";

// The kit takes the skin file's bare name as a narrow text, and a full path, which may be in any
// script, as a Unicode one.
using AttachSkinFunction = int(const char* skinFile, const char* secondText);
using AttachSkinFromPathFunction = int(const char16_t* skinFile, const char16_t* secondText);

// Paths are built afresh from the run directory at each use.
Path pathInRunDirectory(FilesAndRegistry& files, const Path& name) {
    return files.runDirectory() + u"\\" + name;
}

// Whatever stands at the path already (a file of any content, or a directory) is left alone. A
// new file appears whole or not at all: a start cut short leaves no half of it behind.
// True when it wrote the file.
bool writeWhenAbsent(FilesAndRegistry& files, const Path& path, ByteView block) {
    return !files.fileExists(path) && files.replaceFile(path, block, FileAttribute::hidden);
}

// The file holds the block, or is made to, replaced whole by a rename; another copy of the
// program may have put it there meanwhile.
bool placeExactly(FilesAndRegistry& files, const Path& path, ByteView block) {
    return files.fileHolds(path, block) || files.replaceFile(path, block, FileAttribute::hidden) ||
           files.fileHolds(path, block);
}

// Only our own code runs: a library there that is not the one the program carries (planted
// beside it, or left half-written) is replaced, and one that cannot be replaced is not loaded.
std::optional<Refusal> placeBesideProgram(FilesAndRegistry& files) {
    files.removeLeftoverTemporaries(files.runDirectory());
    const Path skinFile = pathInRunDirectory(files, skinFileName);
    const bool wroteSkinFile = writeWhenAbsent(files, skinFile, resources::skinFile());
    const Path library = pathInRunDirectory(files, skinLibraryName);
    std::optional<Refusal> refusal;
    if (!placeExactly(files, library, resources::skinLibrary())) {
        refusal = files.fileExists(library) ? Refusal::foreignLibrary : Refusal::notWritable;
    } else if (!files.fileExists(skinFile)) {
        refusal = Refusal::notWritable;
    }
    if (refusal && wroteSkinFile) {
        files.deleteFile(skinFile);  // the files go elsewhere: nothing is left here
    }
    return refusal;
}

// The user's own folder holds nothing but the program's: both files are checked byte for byte.
std::optional<Refusal> placeInUsersFolder(FilesAndRegistry& files, RefusedFolder& place) {
    const Path base = files.knownFolder(KnownFolder::localAppData);
    if (base.empty()) {
        return Refusal::none;
    }
    const Path relative = usersSkinFolder(resources::skinFile(), resources::skinLibrary());
    place.folder = base + u"\\" + relative;
    if ((place.folder + u"\\" + skinFileName).size() > longestPlainPath) {
        return Refusal::tooLong;
    }
    files.createFolder(base + u"\\" + relative.substr(0, relative.find(u'\\')));
    files.createFolder(place.folder);
    files.removeLeftoverTemporaries(place.folder);
    const bool placed =
        placeExactly(files, place.folder + u"\\" + skinFileName, resources::skinFile()) &&
        placeExactly(files, place.folder + u"\\" + skinLibraryName, resources::skinLibrary());
    return placed ? std::nullopt : std::optional{Refusal::notWritable};
}

// The bare name: the run directory is the current directory.
void attachBesideProgram(FilesAndRegistry& files, Automation& automation) {
    bindOwnLibrary<AttachSkinFunction>(automation, pathInRunDirectory(files, skinLibraryName),
                                       resources::skinLibrary(), "SkinH_AttachEx")("TalvoSkin", "");
}

void attachFromUsersFolder(Automation& automation, const Path& folder) {
    bindOwnLibrary<AttachSkinFromPathFunction>(automation, folder + u"\\" + skinLibraryName,
                                               resources::skinLibrary(), "SkinH_AttachExW")(
        (folder + u"\\" + skinFileName).c_str(), u"");
}

}  // namespace

SkinPlace attachSkin(Windows& windows, FilesAndRegistry& files, Automation& automation) {
    const auto besideProgram = placeBesideProgram(files);
    if (!besideProgram) {
        attachBesideProgram(files, automation);
        return {};
    }
    RefusedFolder users{{}, Refusal::none};
    const auto inUsersFolder = placeInUsersFolder(files, users);
    if (!inUsersFolder) {
        attachFromUsersFolder(automation, users.folder);
        return {true, users.folder};
    }
    users.why = *inUsersFolder;
    windows.fatalError(noFolderForSkinFiles({{files.runDirectory(), *besideProgram}, users}));
    return {};  // not reached: the fatal error ends the program
}

void removeSkinFiles(FilesAndRegistry& files, const SkinPlace& place) {
    if (!place.usersFolder) {
        files.deleteFile(pathInRunDirectory(files, skinFileName));
        files.deleteFile(pathInRunDirectory(files, skinLibraryName));
        return;
    }
    const Path library = place.folder + u"\\" + skinLibraryName;
    files.deleteFile(place.folder + u"\\" + skinFileName);
    if (!files.deleteFile(library)) {
        files.deleteAtShutdown(library);
    }
    files.deleteAtShutdown(place.folder);
    files.deleteAtShutdown(place.folder.substr(0, place.folder.rfind(u'\\')));  // "Crumvex"
}

}  // namespace crumvex
