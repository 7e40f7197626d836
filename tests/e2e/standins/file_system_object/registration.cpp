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

using fso_standin::CreateRegistryKey;
using fso_standin::ReadRegistryString;
using fso_standin::WriteRegistryString;

constexpr wchar_t kProgId[] = L"Scripting.FileSystemObject";
constexpr wchar_t kProgIdClassKey[] = L"Scripting.FileSystemObject\\CLSID";
// Kept under our class key: the class the ProgID named before we took it over.
constexpr wchar_t kReplacedClassValue[] = L"ReplacedProgIdClass";

std::wstring ClassIdText() {
    wchar_t text[40] = {};
    StringFromGUID2(CLSID_StandinFileSystemObject, text, 40);
    return text;
}

std::wstring ClassKey() {
    return L"CLSID\\" + ClassIdText();
}

bool WriteKey(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    const auto key = CreateRegistryKey(HKEY_CLASSES_ROOT, path);
    return key && WriteRegistryString(key.get(), name, value) == ERROR_SUCCESS;
}

}  // namespace

STDAPI DllRegisterServer() {
    const std::wstring module_path = fso_standin::ThisModulePath();
    const std::wstring class_id = ClassIdText();
    const std::wstring class_key = ClassKey();
    const auto previous_class = ReadRegistryString(HKEY_CLASSES_ROOT, kProgIdClassKey, nullptr);

    bool written =
        !module_path.empty() &&
        WriteKey(class_key, nullptr, L"Crumvex test stand-in for Scripting.FileSystemObject") &&
        WriteKey(class_key + L"\\InprocServer32", nullptr, module_path) &&
        WriteKey(class_key + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
        WriteKey(class_key + L"\\ProgID", nullptr, kProgId);
    if (written && previous_class && *previous_class != class_id) {
        written = WriteKey(class_key, kReplacedClassValue, *previous_class);
    }
    written = written && WriteKey(kProgId, nullptr, L"FileSystem Object") &&
              WriteKey(kProgIdClassKey, nullptr, class_id);
    return written ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() {
    const std::wstring class_key = ClassKey();
    const auto progid_class = ReadRegistryString(HKEY_CLASSES_ROOT, kProgIdClassKey, nullptr);
    if (progid_class == ClassIdText()) {
        const auto replaced = ReadRegistryString(HKEY_CLASSES_ROOT, class_key, kReplacedClassValue);
        if (replaced) {
            WriteKey(kProgIdClassKey, nullptr, *replaced);
        } else {
            RegDeleteTreeW(HKEY_CLASSES_ROOT, kProgId);
        }
    }
    const LSTATUS deleted = RegDeleteTreeW(HKEY_CLASSES_ROOT, class_key.c_str());
    return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND ? S_OK : SELFREG_E_CLASS;
}
