#include "toolkit/win32/library_search.h"

#include <string>
#include <string_view>

#include "toolkit/internal/terminated_text.h"

namespace crumvex::win32 {

namespace {

using SetDefaultDllDirectoriesFunction = BOOL WINAPI(DWORD);

// The loader update that brings SetDefaultDllDirectories brings the LOAD_LIBRARY_SEARCH_ flags.
SetDefaultDllDirectoriesFunction* setDefaultDllDirectories() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel
               ? reinterpret_cast<SetDefaultDllDirectoriesFunction*>(reinterpret_cast<void (*)()>(
                     GetProcAddress(kernel, "SetDefaultDllDirectories")))
               : nullptr;
}

bool loaderKnowsSearchFlags() {
    static const bool known = setDefaultDllDirectories() != nullptr;
    return known;
}

// The system folder, as the platform names it ("C:\Windows\system32").
std::wstring systemFolder() {
    return readTerminatedText<wchar_t>(
               [](wchar_t* buffer, std::uint32_t capacity) {
                   return std::uint32_t(GetSystemDirectoryW(buffer, capacity));
               },
               32767)
        .value_or(std::wstring{});
}

}  // namespace

void restrictLibrarySearch() {
    if (auto* restrict = setDefaultDllDirectories()) {
        restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
    } else {
        SetDllDirectoryW(L"");
    }
}

HMODULE loadSystemLibrary(const char* name) {
    if (loaderKnowsSearchFlags()) {
        return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    const std::wstring folder = systemFolder();
    if (folder.empty()) {
        return nullptr;
    }
    // Library names are plain ASCII. The altered search takes the library's own dependencies
    // from its folder too, not from the run directory.
    const std::string_view ascii = name;
    const std::wstring path = folder + L"\\" + std::wstring(ascii.begin(), ascii.end());
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace crumvex::win32
