// A program on the toolkit that calls an external function named on its command line, so the
// tests can see the fatal runtime error of a library or export that cannot be found.
// Usage: missing_library_probe.exe LIBRARY EXPORT

#include <cstdlib>

#include "toolkit/program_start.h"

int crumvex::programStart(Toolkit& toolkit) {
    if (__argc < 3) {
        return 0;
    }
    const auto function = bindExternal<void()>(toolkit, __argv[1], __argv[2]);
    function();
    return 0;
}
