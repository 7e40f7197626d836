// The registry-text read.

#include <algorithm>
#include <vector>

#include "toolkit/internal/gbk_path.h"
#include "toolkit/internal/terminated_text.h"
#include "toolkit/win32/registry_value.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

HKEY rootKey(RegistryRoot root) {
    switch (root) {
        case RegistryRoot::classesRoot:
            return HKEY_CLASSES_ROOT;
        case RegistryRoot::currentUser:
            return HKEY_CURRENT_USER;
        case RegistryRoot::localMachine:
            return HKEY_LOCAL_MACHINE;
        case RegistryRoot::users:
            return HKEY_USERS;
    }
    return HKEY_CURRENT_USER;
}

// The platform expands at most 32767 characters with the NUL; one place stays spare, so that
// a buffer never holds more than the platform can count.
constexpr std::size_t expansionLimit = 32765;

// Expanded in wide characters, whose sizes the platform reports exactly; nothing when the value
// or its expansion is too long: a cut path would name another folder.
std::optional<UnicodeText> expandEnvironment(const UnicodeText& text) {
    if (text.size() > expansionLimit) {
        return std::nullopt;
    }
    const auto expanded = readTerminatedText<wchar_t>(
        [&text](wchar_t* buffer, std::uint32_t capacity) {
            return std::uint32_t(ExpandEnvironmentStringsW(wideChars(text), buffer, capacity));
        },
        expansionLimit);
    return expanded ? std::optional(unicodeOf(*expanded)) : std::nullopt;
}

}  // namespace

std::optional<RegistryValue> readRegistryValue(const RegistryQuery& query) {
    // Type and size first, then the data; a value that grew in between is asked again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = REG_NONE;
        DWORD size = 0;
        if (query(&type, nullptr, &size) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // One spare character keeps the text terminated even when it was stored without its NUL
        // (or with an odd number of bytes).
        std::vector<char16_t> buffer(std::size_t(size) / 2 + 2, u'\0');
        DWORD read = size;
        const LONG result = query(&type, reinterpret_cast<BYTE*>(buffer.data()), &read);
        if (result == ERROR_MORE_DATA) {
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return std::nullopt;
        }
        const std::size_t stored = std::min<std::size_t>(read, size) / 2;
        const auto end = std::find(buffer.begin(), buffer.begin() + std::ptrdiff_t(stored), u'\0');
        return RegistryValue{type, UnicodeText(buffer.begin(), end)};
    }
    return std::nullopt;
}

UnicodeText Win32Toolkit::registryText(RegistryRoot root, const Text& keyAndValue,
                                       const UnicodeText& defaultText) {
    const RegistryName name = splitRegistryName(keyAndValue);
    UniqueKey key;
    if (RegOpenKeyExW(rootKey(root), wideProgramText(name.keyPath).c_str(), 0, KEY_READ,
                      key.put()) != ERROR_SUCCESS) {
        return defaultText;
    }
    const std::wstring valueName = wideProgramText(name.valueName);
    const auto value = readRegistryValue([&](DWORD* type, BYTE* data, DWORD* size) {
        return RegQueryValueExW(key.get(), valueName.c_str(), nullptr, type, data, size);
    });
    if (!value) {
        return defaultText;
    }
    switch (value->type) {
        case REG_SZ:
            return value->data;
        case REG_EXPAND_SZ:
            return expandEnvironment(value->data).value_or(defaultText);
        default:
            return defaultText;
    }
}

}  // namespace crumvex::win32
