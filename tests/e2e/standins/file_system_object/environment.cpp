/*
 * Reads an environment variable into a wide string, growing the buffer until the value fits.
 */
#include "environment.h"

#include <windows.h>

namespace fso_standin {

std::optional<std::wstring> environmentVariable(const wchar_t* name) {
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        // Zero covers both an unset and an empty variable, and both are reported as nothing.
        if (length == 0) {
            return std::nullopt;
        }
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        // For example, a 100-character value first returns 101 into the 64-wide buffer. The next
        // pass, with 101, returns 100, which fits.
        value.resize(length);  // the length asked for includes the terminating null
    }
}

}  // namespace fso_standin
