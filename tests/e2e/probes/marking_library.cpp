// A library that leaves a mark when a process loads it: the file "<its own path>.loaded". The
// tests plant copies of it beside the program under the names of the platform's libraries and
// of the skin kit; a mark means the program ran code it should never have run.

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[32768] = {};
        const DWORD length = GetModuleFileNameW(self, path, 32700);
        if (length > 0 && length < 32700) {
            lstrcatW(path, L".loaded");
            const HANDLE mark = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr);
            if (mark != INVALID_HANDLE_VALUE) {
                CloseHandle(mark);
            }
        }
    }
    return TRUE;
}
