// DllRegisterServer and DllUnregisterServer: `regsvr32 fso_standin.dll` makes the stand-in the
// class behind "Scripting.FileSystemObject" in the prefix it runs in, and unregistering gives
// the ProgID back to the class it had before.
#include <windows.h>
#include <objbase.h>
#include <olectl.h>

#include <string>

#include "fso_standin_ids.h"
#include "module.h"
#include "registry.h"

namespace {

using fso_standin::createRegistryKey;
using fso_standin::readRegistryString;
using fso_standin::writeRegistryString;

// The ProgID key as written under HKEY_CLASSES_ROOT, where it is the key COM reads when it turns
// this name into a class.
constexpr wchar_t progId[] = L"Scripting.FileSystemObject";
// The default value of this key holds the class id text that the ProgID resolves to.
constexpr wchar_t progIdClassKey[] = L"Scripting.FileSystemObject\\CLSID";
// Kept under our class key: the class the ProgID named before we took it over.
constexpr wchar_t replacedClassValue[] = L"ReplacedProgIdClass";

// StringFromGUID2 writes the braced form, 38 characters plus the terminating null, so the
// 40-character buffer has room for it.
std::wstring classIdText() {
    wchar_t text[40] = {};
    StringFromGUID2(CLSID_StandinFileSystemObject, text, 40);
    return text;
}

std::wstring classKey() {
    return L"CLSID\\" + classIdText();
}

// Opens or creates the key under HKEY_CLASSES_ROOT and writes one string into it. A null name
// writes the default value. Returns false when either the key or the write fails.
bool writeKey(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    const auto key = createRegistryKey(HKEY_CLASSES_ROOT, path);
    return key && writeRegistryString(key.get(), name, value) == ERROR_SUCCESS;
}

}  // namespace

// The ProgID's current class is read before anything is written, so the value it holds before this
// call is the one saved. An empty module path fails at once, before any write. Any failed write
// returns SELFREG_E_CLASS, and writes made before it stay in place.
STDAPI DllRegisterServer() {
    const std::wstring modulePath = fso_standin::thisModulePath();
    const std::wstring classId = classIdText();
    const std::wstring ourClass = classKey();
    const auto previousClass = readRegistryString(HKEY_CLASSES_ROOT, progIdClassKey, nullptr);

    bool written =
        !modulePath.empty() &&
        writeKey(ourClass, nullptr, L"Crumvex test stand-in for Scripting.FileSystemObject") &&
        writeKey(ourClass + L"\\InprocServer32", nullptr, modulePath) &&
        writeKey(ourClass + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
        writeKey(ourClass + L"\\ProgID", nullptr, progId);
    // Skipped when the ProgID already names this class. A second regsvr32 run therefore keeps the
    // class saved on the first run and does not replace it with this class's own id.
    if (written && previousClass && *previousClass != classId) {
        written = writeKey(ourClass, replacedClassValue, *previousClass);
    }
    // The ProgID is pointed at this class only after the class key, its server path and the saved
    // class are all in place.
    written = written && writeKey(progId, nullptr, L"FileSystem Object") &&
              writeKey(progIdClassKey, nullptr, classId);
    return written ? S_OK : SELFREG_E_CLASS;
}

// The ProgID is restored or removed only while it still names this class, so one that another
// class has taken since is left alone.
STDAPI DllUnregisterServer() {
    const std::wstring ourClass = classKey();
    const auto progidClass = readRegistryString(HKEY_CLASSES_ROOT, progIdClassKey, nullptr);
    // An empty optional compares unequal to the text, so a missing ProgID skips this step.
    if (progidClass == classIdText()) {
        const auto replaced = readRegistryString(HKEY_CLASSES_ROOT, ourClass, replacedClassValue);
        if (replaced) {
            writeKey(progIdClassKey, nullptr, *replaced);
        } else {
            RegDeleteTreeW(HKEY_CLASSES_ROOT, progId);
        }
    }
    const LSTATUS deleted = RegDeleteTreeW(HKEY_CLASSES_ROOT, ourClass.c_str());
    // A class key that is already gone counts as success, so unregistering twice still returns
    // S_OK.
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
