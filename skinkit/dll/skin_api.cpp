// The entry points of skin.dll.

#include <windows.h>

#include <string>

#include "skinkit/dll/kit.h"

namespace {
HMODULE thisModule = nullptr;
}

// Skins every window of the calling thread, now and later, with the skin in `skinFileName`, a
// path in any script. Returns 0 on success; anything else means nothing changed. `secondText`
// is not used.
extern "C" __declspec(dllexport) int __stdcall SkinH_AttachExW(const wchar_t* skinFileName,
                                                               const wchar_t* /*secondText*/) {
    return crumvex::skin::guarded(
        [&] { return static_cast<int>(crumvex::skin::kitFor(thisModule).attach(skinFileName)); });
}

// The same with the file's name as a text of the system's code page.
extern "C" __declspec(dllexport) int __stdcall SkinH_AttachEx(const char* skinFileName,
                                                              const char* /*secondText*/) {
    if (!skinFileName) {
        return SkinH_AttachExW(nullptr, nullptr);
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, skinFileName, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, skinFileName, -1, wide.data(), length);
    return SkinH_AttachExW(wide.c_str(), nullptr);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            thisModule = instance;
            DisableThreadLibraryCalls(instance);
            break;
        case DLL_PROCESS_DETACH:
            // FreeLibrary (reserved null): no window may keep a procedure in unloaded code.
            if (reserved == nullptr) {
                crumvex::skin::unloadKit();
            } else {
                crumvex::skin::abandonKit();
            }
            break;
        default:
            break;
    }
    return TRUE;
}
