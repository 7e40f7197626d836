#pragma once
// The paths the cycle takes from the path boxes. A path is typed a character at a time, and on
// its way it can name a folder above the one meant (D:\data on the way to D:\data\cache): the
// box the user is in counts with the path it held when a cycle last found it left, so what is
// typed takes effect once the user leaves the box (Tab, a click elsewhere, another window, the
// window hidden).

#include <optional>
#include <vector>

#include "toolkit/windows_role.h"

namespace crumvex {

// The paths a cycle cleans, in the slots' order.
using FoldersToClean = std::vector<Path>;

class SettledPaths {
  public:
    // Each box's text, but for the box that has the keyboard focus, which gives the text it had
    // when a cycle last found it left: none (an empty path) if no cycle has yet.
    FoldersToClean read(Windows& windows);

  private:
    std::vector<std::optional<Path>> lastLeft_;  // by slot
};

}  // namespace crumvex
