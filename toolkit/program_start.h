#pragma once

#include "toolkit/toolkit.h"

namespace crumvex {

// The program's start routine, which the toolkit calls once on the GUI thread after its own
// start; it returns 0 after the event loop has ended, and the shutdown follows.
int programStart(Toolkit& toolkit);

}  // namespace crumvex
