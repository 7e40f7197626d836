// The process entry point: the toolkit starts, the program's start routine runs, the toolkit
// shuts down.

#include "toolkit/program_start.h"
#include "toolkit/win32/library_search.h"
#include "toolkit/win32/win32_toolkit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Before anything else is loaded.
    crumvex::win32::restrictLibrarySearch();
    crumvex::win32::Win32Toolkit toolkit;
    // Whatever the start routine lets through ends as the fatal runtime error.
    toolkit.guardStep("程序启动", [&toolkit] { return crumvex::programStart(toolkit); });
    toolkit.shutdown();
    return 0;
}
