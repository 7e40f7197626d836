#include "skin/skin_setup.h"

#include <optional>

#include "resources/blocks.h"
#include "skin/skin_folders.h"

namespace crumvex {

namespace {

const Text skinFileName = "TalvoSkin";
const Text skinLibraryName = "Skin.dll";

using AttachSkinFunction = int(const char* skinFile, const char* secondText);

// Paths are built afresh from the run directory at each use.
Text pathInRunDirectory(FilesAndRegistry& files, const Text& name) {
    return files.runDirectory() + "\\" + name;
}

// Whatever stands at the path already (a file of any content, or a directory) is left alone. A
// new file appears whole or not at all: a start cut short leaves no half of it behind.
// True when it wrote the file.
bool writeWhenAbsent(FilesAndRegistry& files, const Text& path, ByteView block) {
    return !files.fileExists(path) && files.replaceFile(path, block, FileAttribute::hidden);
}

// The file holds the block, or is made to, replaced whole by a rename; another copy of the
// program may have put it there meanwhile.
bool placeExactly(FilesAndRegistry& files, const Text& path, ByteView block) {
    return files.fileHolds(path, block) || files.replaceFile(path, block, FileAttribute::hidden) ||
           files.fileHolds(path, block);
}

// Only our own code runs: a library there that is not the one the program carries (planted
// beside it, or left half-written) is replaced, and one that cannot be replaced is not loaded.
std::optional<Refusal> placeBesideProgram(FilesAndRegistry& files) {
    files.removeLeftoverTemporaries(files.runDirectory());
    const Text skinFile = pathInRunDirectory(files, skinFileName);
    const bool wroteSkinFile = writeWhenAbsent(files, skinFile, resources::skinFile());
    const Text library = pathInRunDirectory(files, skinLibraryName);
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
    const auto base = files.wholeKnownFolder(KnownFolder::localAppData, place.folder);
    if (!base) {
        return Refusal::unnamed;
    }
    if (base->empty()) {
        return Refusal::none;
    }
    const Text relative = usersSkinFolder(resources::skinFile(), resources::skinLibrary());
    place.folder = *base + "\\" + relative;
    if (characterCount(place.folder + "\\" + skinFileName) > longestNarrowPath) {
        return Refusal::tooLong;
    }
    files.createFolder(*base + "\\" + relative.substr(0, relative.find('\\')));
    files.createFolder(place.folder);
    files.removeLeftoverTemporaries(place.folder);
    const bool placed =
        placeExactly(files, place.folder + "\\" + skinFileName, resources::skinFile()) &&
        placeExactly(files, place.folder + "\\" + skinLibraryName, resources::skinLibrary());
    return placed ? std::nullopt : std::optional{Refusal::notWritable};
}

void attachFrom(Automation& automation, const Text& library, const Text& skinFile) {
    bindOwnLibrary<AttachSkinFunction>(automation, library, resources::skinLibrary(),
                                       "SkinH_AttachEx")(skinFile.c_str(), "");
}

}  // namespace

SkinPlace attachSkin(Toolkit& toolkit) {
    const auto besideProgram = placeBesideProgram(toolkit);
    if (!besideProgram) {
        // The bare name: the run directory is the current directory.
        attachFrom(toolkit, pathInRunDirectory(toolkit, skinLibraryName), skinFileName);
        return {};
    }
    RefusedFolder users{{}, Refusal::none};
    const auto inUsersFolder = placeInUsersFolder(toolkit, users);
    if (!inUsersFolder) {
        attachFrom(toolkit, users.folder + "\\" + skinLibraryName,
                   users.folder + "\\" + skinFileName);
        return {true, users.folder};
    }
    users.why = *inUsersFolder;
    toolkit.fatalError(noFolderForSkinFiles({{toolkit.runDirectory(), *besideProgram}, users}));
    return {};  // not reached: the fatal error ends the program
}

void removeSkinFiles(FilesAndRegistry& files, const SkinPlace& place) {
    if (!place.usersFolder) {
        files.deleteFile(pathInRunDirectory(files, skinFileName));
        files.deleteFile(pathInRunDirectory(files, skinLibraryName));
        return;
    }
    const Text library = place.folder + "\\" + skinLibraryName;
    files.deleteFile(place.folder + "\\" + skinFileName);
    if (!files.deleteFile(library)) {
        files.deleteAtShutdown(library);
    }
    files.deleteAtShutdown(place.folder);
    files.deleteAtShutdown(place.folder.substr(0, place.folder.rfind('\\')));  // "Crumvex"
}

}  // namespace crumvex
