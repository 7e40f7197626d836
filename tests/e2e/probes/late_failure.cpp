// A program on the toolkit whose work fails only after its event loop has ended, while the
// toolkit's end waits for that work: the tests see that such a failure ends the process with the
// fatal runtime error instead of leaving a process that never ends.

#include <windows.h>

#include <stdexcept>

#include "toolkit/program_start.h"

int crumvex::programStart(Toolkit& toolkit) {
    toolkit.startWork([](std::stop_token stop) {
        // The end of the program asks the work to stop; it fails instead.
        while (!stop.stop_requested()) {
            Sleep(10);
        }
        throw std::runtime_error("注入的故障");
    });
    return 0;  // no window: the event loop ends at once
}
