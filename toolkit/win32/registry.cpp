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

// Expanded in wide characters, whose sizes the platform reports exactly, and converted once;
// nothing when the value or its expansion is too long, or has no exact form in the system code
// page: a cut or look-alike path would name another folder.
std::optional<Text> expandEnvironment(const Text& text) {
    const auto source = wideText(text);
    if (!source || source->size() > expansionLimit) {
        return std::nullopt;
    }
    const auto expanded = readTerminatedText<wchar_t>(
        [&source](wchar_t* buffer, std::uint32_t capacity) {
            return std::uint32_t(ExpandEnvironmentStringsW(source->c_str(), buffer, capacity));
        },
        expansionLimit);
    return expanded ? narrowText(*expanded) : std::nullopt;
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
        // One spare byte keeps the text terminated even when it was stored without its NUL.
        std::vector<char> buffer(std::size_t(size) + 1, '\0');
        DWORD read = size;
        const LONG result = query(&type, reinterpret_cast<BYTE*>(buffer.data()), &read);
        if (result == ERROR_MORE_DATA) {
            continue;
        }
        if (result != ERROR_SUCCESS) {
            return std::nullopt;
        }
        const std::size_t stored = std::min<std::size_t>(read, size);
        const auto end = std::find(buffer.begin(), buffer.begin() + std::ptrdiff_t(stored), '\0');
        return RegistryValue{type, Text(buffer.begin(), end)};
    }
    return std::nullopt;
}

Text Win32Toolkit::registryText(RegistryRoot root, const Text& keyAndValue,
                                const Text& defaultText) {
    const RegistryName name = splitRegistryName(keyAndValue);
    UniqueKey key;
    if (RegOpenKeyExA(rootKey(root), name.keyPath.c_str(), 0, KEY_READ, key.put()) !=
        ERROR_SUCCESS) {
        return defaultText;
    }
    const auto value = readRegistryValue([&](DWORD* type, BYTE* data, DWORD* size) {
        return RegQueryValueExA(key.get(), name.valueName.c_str(), nullptr, type, data, size);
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
