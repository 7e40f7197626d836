// Linked into a test build of the program with -Wl,--wrap=__imp_GetProcAddress: the platform
// functions named in CRUMVEX_TEST_HIDDEN_EXPORTS (separated by commas) cannot be bound, as on a
// Windows that lacks them. Nothing else of the program changes.

#include <windows.h>

#include <cstring>

extern "C" {
extern FARPROC(WINAPI* __real___imp_GetProcAddress)(HMODULE, LPCSTR);
}

namespace {

bool hidden(const char* name) {
    char names[1024] = {};
    const DWORD length = GetEnvironmentVariableA("CRUMVEX_TEST_HIDDEN_EXPORTS", names, 1000);
    if (length == 0 || length >= 1000) {
        return false;
    }
    const std::size_t size = std::strlen(name);
    for (const char* entry = names; *entry;) {
        const char* end = std::strchr(entry, ',');
        const std::size_t entrySize = end ? std::size_t(end - entry) : std::strlen(entry);
        if (entrySize == size && std::strncmp(entry, name, size) == 0) {
            return true;
        }
        entry += entrySize + (end ? 1 : 0);
    }
    return false;
}

FARPROC WINAPI getProcAddressWithHiddenExports(HMODULE module, LPCSTR name) {
    // A name, not an ordinal.
    if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && hidden(name)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return __real___imp_GetProcAddress(module, name);
}

}  // namespace

extern "C" {
FARPROC(WINAPI* __wrap___imp_GetProcAddress)(HMODULE, LPCSTR) = getProcAddressWithHiddenExports;
}
