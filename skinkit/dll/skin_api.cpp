// The entry points of skin.dll.

#include <windows.h>

#include "skinkit/dll/kit.h"

namespace {
HMODULE thisModule = nullptr;
}

// Skins every window of the calling thread, now and later, with the skin in `skinFileName`.
// Returns 0 on success; anything else means nothing changed. `secondText` is not used.
extern "C" __declspec(dllexport) int __stdcall SkinH_AttachEx(const char* skinFileName,
                                                              const char* /*secondText*/) {
    return crumvex::skin::guarded(
        [&] { return static_cast<int>(crumvex::skin::kitFor(thisModule).attach(skinFileName)); });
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
