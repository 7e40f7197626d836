/*
 * Thin wrappers over the Win32 registry calls that registration needs. A key is created for both
 * reading and writing. Strings are written as REG_SZ, and a string is read back in two passes,
 * first for its size and then for its data.
 */
#include "registry.h"

namespace fso_standin {

crumvex::UniqueKey createRegistryKey(HKEY parent, const std::wstring& path) {
    crumvex::UniqueKey key;
    if (RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, key.put(), nullptr) != ERROR_SUCCESS) {
        // The empty handle that comes back here tests false in callers such as writeKey.
        return {};
    }
    return key;
}

LSTATUS writeRegistryString(HKEY key, const wchar_t* name, const std::wstring& value) {
    // The size in bytes includes the terminating null: "abc" gives (3 + 1) * 2 = 8 bytes.
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          bytes);
}

std::optional<std::wstring> readRegistryString(HKEY parent, const std::wstring& path,
                                               const wchar_t* name) {
    // With no data buffer, this first call only reports the needed size in bytes, null included.
    DWORD bytes = 0;
    if (RegGetValueW(parent, path.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    std::wstring value(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(parent, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The second call sets bytes to what it actually copied. The trailing nulls are then trimmed
    // so that the text compares equal to a string such as classIdText().
    value.resize(bytes / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') {
        value.pop_back();
    }
    return value;
}

}  // namespace fso_standin
