// The entry points through which COM loads the stand-in.
#include <windows.h>
#include <objbase.h>

#include "class_factory.h"
#include "fso_standin_ids.h"
#include "module.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        fso_standin::SetThisModule(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID class_id, REFIID interface_id, LPVOID* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (class_id != CLSID_StandinFileSystemObject) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return fso_standin::TheFileSystemFactory().QueryInterface(interface_id, object);
}

STDAPI DllCanUnloadNow() {
    return fso_standin::ModuleInUse() ? S_FALSE : S_OK;
}
