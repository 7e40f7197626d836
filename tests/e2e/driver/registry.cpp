/*
 * Writes and removes values under the current user's User Shell Folders key, so tests can set up
 * the folder settings the program reads. Results of the registry calls are not returned to the
 * caller.
 */
#include "registry.h"

#include "common/win32_handles.h"

namespace crumvex::e2e {

void setShellFolderValue(const std::string& name, DWORD type, const std::string& bytes) {
    UniqueKey key;
    // The key is created when it is absent, so a value can be set even after
    // removeShellFoldersKey; when opening fails, nothing is written.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, userShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(key.get(), name.c_str(), 0, type,
                       reinterpret_cast<const BYTE*>(bytes.data()), DWORD(bytes.size()));
    }
}

void setShellFolderText(const std::string& name, const std::string& path) {
    // Copies size()+1 bytes so the REG_SZ data keeps its terminating NUL: "C:\A" is stored as five
    // bytes.
    setShellFolderValue(name, REG_SZ, std::string(path.c_str(), path.size() + 1));
}

void removeShellFolderValue(const std::string& name) {
    RegDeleteKeyValueA(HKEY_CURRENT_USER, userShellFolders, name.c_str());
}

void removeShellFoldersKey() {
    // Deletes the key together with every value and subkey under it.
    RegDeleteTreeA(HKEY_CURRENT_USER, userShellFolders);
}

}  // namespace crumvex::e2e
