#pragma once
// The guard before every deletion: a path from the registry or typed into a box reaches the
// file-system component only as the absolute, resolved path of an existing folder that holds
// nothing the user or the system cannot do without.

#include <optional>
#include <vector>

#include "toolkit/absolute_path.h"
#include "toolkit/toolkit.h"

namespace crumvex {

struct ProtectedFolders {
    // Never deleted, and neither is any folder that holds one of them.
    std::vector<AbsolutePath> kept;
    // Nothing inside them is deleted either.
    std::vector<AbsolutePath> systemTrees;
};

// True unless the folder is a bare root, is or holds a kept folder, or lies in a system tree.
bool mayDelete(const AbsolutePath& folder, const ProtectedFolders& protectedFolders);

class FolderGuard {
  public:
    explicit FolderGuard(Toolkit& toolkit) : toolkit_(toolkit) {}

    // The folder to hand to the file-system component for the text of a path box: its resolved
    // path, links and short names followed; nothing when the text names no existing folder, or
    // one that may not be deleted under either of its names.
    std::optional<Text> folderToDelete(const Text& path);

  private:
    // The platform's folders, asked for once a run: they do not move while the program runs.
    const ProtectedFolders& protectedFolders();

    Toolkit& toolkit_;
    std::optional<ProtectedFolders> protected_;
};

}  // namespace crumvex
