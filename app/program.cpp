// Start-up and shutdown of the program.

#include "app/program.h"

#include <memory>

#include "app/main_window_form.h"
#include "app/tray.h"
#include "cleaning/folder_discovery.h"
#include "cleaning/service_control.h"
#include "skin/skin_setup.h"
#include "toolkit/program_start.h"

namespace crumvex {

int programStart(Toolkit& toolkit) {
    // The exit routine keeps the program's state alive until the toolkit has run it.
    auto program = std::make_shared<Program>(toolkit);
    toolkit.setExitRoutine([program] { program->about.marqueeDirection.clear(); });
    toolkit.loadWindow(mainWindowForm(*program), Loading::modeless);
    toolkit.runEventLoop();
    return 0;
}

void mainWindowCreated(Program& program) {
    Toolkit& toolkit = program.toolkit;
    program.skin = attachSkin(toolkit, toolkit, toolkit);
    discoverFolders(toolkit, toolkit, program.pathsInEffect);
    setInitialServiceState(toolkit);
    setUpTrayIcon(toolkit);
}

void mainWindowClosed(Program& program) {
    Toolkit& toolkit = program.toolkit;
    removeTrayIcon(toolkit);
    removeSkinFiles(toolkit, program.skin);
}

}  // namespace crumvex
