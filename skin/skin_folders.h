#pragma once
// Where the skin files can go: the run directory, or else a folder of the user's own under the
// local application data folder, one for each version of the blocks; and what the user is told
// when neither can take them.

#include <vector>

#include "toolkit/text.h"

namespace crumvex {

// The folder of the user's own for these blocks, relative to the local application data folder:
// "Crumvex\Skin-" and 16 hexadecimal digits of a hash of both blocks.
Path usersSkinFolder(ByteView skinFile, ByteView skinLibrary);

// The file functions, the skin kit's among them, take plain paths of at most 259 characters.
inline constexpr std::size_t longestPlainPath = 259;

// Why a folder could not take the skin files, in the user's words.
enum class Refusal { notWritable, foreignLibrary, tooLong, none };

struct RefusedFolder {
    Path folder;
    Refusal why;
};

// The fatal error's text when no folder could take the skin files.
UnicodeText noFolderForSkinFiles(const std::vector<RefusedFolder>& refused);

}  // namespace crumvex
