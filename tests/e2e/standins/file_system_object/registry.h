// The few registry operations registration needs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "common/win32_handles.h"

namespace fso_standin {

// Opens or creates a key for reading and writing; null on failure.
crumvex::UniqueKey createRegistryKey(HKEY parent, const std::wstring& path);

// Writes a REG_SZ value; a null name is the key's default value.
LSTATUS writeRegistryString(HKEY key, const wchar_t* name, const std::wstring& value);

// Reads a REG_SZ value; nothing when the key or value is missing or not a string.
std::optional<std::wstring> readRegistryString(HKEY parent, const std::wstring& path,
                                               const wchar_t* name);

}  // namespace fso_standin
