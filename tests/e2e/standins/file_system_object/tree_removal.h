// Removes a folder with everything in it, the way the scripting runtime's Folder.Delete does.
#pragma once

#include <functional>
#include <string>

namespace fso_standin {

struct TreeRemoval {
    // Read-only files and folders are removed only when this is set (Delete's "force");
    // otherwise they, and the folders that hold them, stay. Hidden and system files always go.
    bool removeReadOnly = false;
    // Asked before the removal looks inside a folder; a folder it may not enter is only removed
    // if it is empty. Links to folders are never entered: the link itself is removed.
    std::function<bool(const std::wstring& folder)> mayEnter;
};

// Removes what it can and goes on past what it cannot. True when the folder is gone.
bool removeTree(const std::wstring& folder, const TreeRemoval& how);

}  // namespace fso_standin
