// A library that leaves a mark when a process loads it: the file "<its own path>.loaded". The
// tests plant copies of it beside the program under the names of the platform's libraries and
// of the skin kit; a mark means the program ran code it should never have run. When it is
// unloaded it adds its file name to "unloads.log" beside it, so a test can see the order.

#include <windows.h>

#include "common/win32_handles.h"

namespace {

wchar_t ownPath[32768];

void appendToFile(const wchar_t* path, const void* bytes, DWORD size) {
    const crumvex::UniqueFile file{CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    DWORD written = 0;
    if (file) {
        WriteFile(file.get(), bytes, size, &written, nullptr);
    }
}

}  // namespace

// Something to bind, as the program binds its own library's function.
extern "C" __declspec(dllexport) int markingLibraryFunction() {
    return 7;
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        const DWORD length = GetModuleFileNameW(self, ownPath, 32700);
        if (length == 0 || length >= 32700) {
            return TRUE;
        }
        wchar_t mark[32768];
        lstrcpyW(mark, ownPath);
        lstrcatW(mark, L".loaded");
        appendToFile(mark, "", 0);
    } else if (reason == DLL_PROCESS_DETACH) {
        wchar_t log[32768];
        lstrcpyW(log, ownPath);
        wchar_t* name = log + lstrlenW(log);
        while (name > log && name[-1] != L'\\') {
            --name;
        }
        char line[512] = {};
        const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, line, 500, nullptr, nullptr);
        lstrcpyW(name, L"unloads.log");
        if (length > 1) {
            line[length - 1] = '\n';
            appendToFile(log, line, DWORD(length));
        }
    }
    return TRUE;
}
