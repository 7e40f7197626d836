#pragma once
// What the program keeps beside its windows, and the handlers of the main window's life.

#include "about/about_window.h"
#include "cleaning/folder_guard.h"
#include "cleaning/paths_in_effect.h"
#include "skin/skin_setup.h"
#include "toolkit/toolkit.h"

namespace crumvex {

// What the program keeps beside its windows: each part's own state.
struct Program {
    explicit Program(Toolkit& toolkit)
        : toolkit(toolkit), folderGuard(toolkit), about{toolkit, toolkit, toolkit, {}} {}

    Toolkit& toolkit;
    // What the cleaning cycle checks every folder against.
    FolderGuard folderGuard;
    // The path each box has in effect: the one the cycle cleans.
    PathsInEffect pathsInEffect;
    AboutWindow about;
    // Where the skin files were put, so that they are removed from there.
    SkinPlace skin;
};

// The steps of created and will be destroyed of the main window, in their order.
void mainWindowCreated(Program& program);
void mainWindowClosed(Program& program);

}  // namespace crumvex
