#include "skin/skin_setup.h"

#include "resources/blocks.h"

namespace crumvex {

namespace {

const Text skinFileName = "TalvoSkin";
const Text skinLibraryName = "Skin.dll";

using AttachSkinFunction = int(const char* skinFile, const char* secondText);

// Paths are built afresh from the run directory at each use.
Text pathInRunDirectory(Toolkit& toolkit, const Text& name) {
    return toolkit.runDirectory() + "\\" + name;
}

// Whatever stands at the path already (a file of any content, or a directory) is left alone.
void writeWhenAbsent(Toolkit& toolkit, const Text& name, ByteView block) {
    const Text path = pathInRunDirectory(toolkit, name);
    if (!toolkit.fileExists(path)) {
        toolkit.writeFile(path, block);
        toolkit.setFileAttributes(path, FileAttribute::hidden);
    }
}

// Only our own code runs: a library there that is not the one the program carries (planted
// beside it, or left half-written) is replaced whole, by a rename, and one that cannot be
// replaced is not loaded.
void placeSkinLibrary(Toolkit& toolkit) {
    const Text path = pathInRunDirectory(toolkit, skinLibraryName);
    if (!toolkit.fileHolds(path, resources::skinLibrary())) {
        toolkit.replaceFile(path, resources::skinLibrary(), FileAttribute::hidden);
    }
}

}  // namespace

void attachSkin(Toolkit& toolkit) {
    writeWhenAbsent(toolkit, skinFileName, resources::skinFile());
    placeSkinLibrary(toolkit);
    // The bare name: the run directory is the current directory.
    bindOwnLibrary<AttachSkinFunction>(toolkit, "skin.dll", resources::skinLibrary(),
                                       "SkinH_AttachEx")(skinFileName.c_str(), "");
}

void removeSkinFiles(Toolkit& toolkit) {
    toolkit.deleteFile(pathInRunDirectory(toolkit, skinFileName));
    toolkit.deleteFile(pathInRunDirectory(toolkit, skinLibraryName));
}

}  // namespace crumvex
