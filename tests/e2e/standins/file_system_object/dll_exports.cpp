// The entry points through which COM loads the stand-in.
#include <windows.h>
#include <objbase.h>

#include "class_factory.h"
#include "fso_standin_ids.h"
#include "module.h"

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Records the handle for thisModulePath. Thread attach and detach notifications are turned
        // off because nothing here handles them.
        fso_standin::setThisModule(instance);
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, LPVOID* object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // Only the one CLSID is served. The static factory then resolves the interface and adds the
    // reference the caller receives.
    if (classId != CLSID_StandinFileSystemObject) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return fso_standin::theFileSystemFactory().QueryInterface(interfaceId, object);
}

STDAPI DllCanUnloadNow() {
    // S_FALSE keeps COM from unloading the DLL while objects, factory references or locks remain.
    return fso_standin::moduleInUse() ? S_FALSE : S_OK;
}
