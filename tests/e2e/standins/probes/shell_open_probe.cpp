// Hands one target to the shell the way the program does, ShellExecuteA(nullptr, "open", target,
// nullptr, nullptr, SW_SHOWNORMAL), and prints what the shell answered. Lets a person or a test
// see what a given prefix does with an address or a folder without starting the whole program.
//
//   shell_open_probe.exe <target>
//
// Exit code 0 when the shell accepted the target (result above 32), 1 otherwise.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_open_probe <target>\n");
        return 2;
    }
    const auto result = reinterpret_cast<std::intptr_t>(
        ShellExecuteA(nullptr, "open", argv[1], nullptr, nullptr, SW_SHOWNORMAL));
    const DWORD lastError = GetLastError();
    std::printf("ShellExecuteA result %lld, last error %lu\n", static_cast<long long>(result),
                lastError);
    return result > 32 ? 0 : 1;
}
