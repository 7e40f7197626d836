// The process entry point: the toolkit starts, the program's start routine runs, the toolkit
// shuts down.

#include <new>

#include "toolkit/program_start.h"
#include "toolkit/win32/win32_toolkit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    crumvex::win32::Win32Toolkit toolkit;
    try {
        crumvex::programStart(toolkit);
    } catch (const std::bad_alloc&) {
        crumvex::win32::memoryExhausted();
    }
    toolkit.shutdown();
    return 0;
}
