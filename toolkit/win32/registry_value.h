#pragma once
// Reading one registry value whole, whatever happens to it between the questions.

#include <windows.h>

#include <functional>
#include <optional>

#include "toolkit/text.h"

namespace crumvex::win32 {

struct RegistryValue {
    DWORD type = REG_NONE;
    UnicodeText data;  // up to the first NUL, or all of it when it was stored without one
};

// RegQueryValueExW on one value: fills the type, and the data when there is room for it.
using RegistryQuery = std::function<LONG(DWORD* type, BYTE* data, DWORD* size)>;

// Asks the type and size first, then the data; a value that grew in between (ERROR_MORE_DATA)
// is asked again, a few times. Nothing when the value is absent or keeps growing.
std::optional<RegistryValue> readRegistryValue(const RegistryQuery& query);

}  // namespace crumvex::win32
