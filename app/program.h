#pragma once
// What the program keeps beside its windows, and the handlers of the main window's life.

#include "cleaning/folder_guard.h"
#include "toolkit/toolkit.h"

namespace crumvex {

struct Program {
    explicit Program(Toolkit& toolkit) : toolkit(toolkit), folderGuard(toolkit) {}

    Toolkit& toolkit;
    // What the cleaning cycle checks every folder against.
    FolderGuard folderGuard;
    // Which way the About window's welcome line moves: "左" or "右"; empty at start.
    Text marqueeDirection;
};

// The steps of created and will be destroyed of the main window, in their order.
void mainWindowCreated(Program& program);
void mainWindowWillBeDestroyed(Program& program);

}  // namespace crumvex
