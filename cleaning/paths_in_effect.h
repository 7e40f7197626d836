#pragma once
// The path each box has in effect, which the cycle cleans. It is the path found for the box when
// the window was made (or none), and it changes only when the user confirms a new text: by
// leaving the box for another control of the window (Tab, a click), by Enter in the box, or by
// hiding the window with its own button or the tray menu. A path is typed a character at a time
// and names, on its way, the folders above the one meant (D:\data on the way to D:\data\cache);
// a user who turns to another program, minimises the window or answers a message box has not
// finished it. The box the user is in is cleaned too, at the path it has in effect.

#include <vector>

#include "toolkit/windows_role.h"

namespace crumvex {

// The paths a cycle cleans, in the slots' order; an empty path names no folder.
using FoldersToClean = std::vector<Path>;

class PathsInEffect {
  public:
    PathsInEffect();
    // The path found for a slot's box, or none (the box shows the slot's failure text).
    void found(std::size_t slot, const Path& path);
    // The user confirmed the box's text: it is the box's path from now on.
    void confirm(Windows& windows, ControlId box);
    // The window is hidden by the user: the text of the box the user is in counts as confirmed.
    void confirmFocused(Windows& windows);
    const FoldersToClean& folders() const { return inEffect_; }

  private:
    Path& inEffectFor(ControlId box);

    FoldersToClean inEffect_;  // by slot, one for each
};

}  // namespace crumvex
