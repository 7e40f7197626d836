// Removes a folder with everything in it, or a file, the way the scripting runtime's Delete
// does: it stops at the first entry it cannot remove, and nothing removed comes back.
#pragma once

#include <functional>
#include <string>

namespace fso_standin {

struct TreeRemoval {
    // Read-only files and folders are removed only when this is set (Delete's "force");
    // otherwise the first one ends the removal. Hidden and system files always go.
    bool removeReadOnly = false;
    // Asked before the removal looks inside a folder; a folder it may not enter is only removed
    // if it is empty. A link to a folder is entered like a folder, the worst a component could
    // do, so the tests show that the program never hands one over.
    std::function<bool(const std::wstring& folder)> mayEnter;
};

// True when the folder or file is gone.
bool removeTree(const std::wstring& path, const TreeRemoval& how);

}  // namespace fso_standin
