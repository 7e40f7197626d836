/*
 * Normalises paths so they can be compared. fullPath makes a path absolute and trims trailing
 * separators, resolvedPath opens the path and runs the handle's final name through fullPath, and
 * longForm adds the long-path prefix for the file functions. liesInside compares two full paths
 * without regard to case, at a separator boundary.
 */
#include "windows_path.h"

#include <windows.h>
#include <shlwapi.h>

#include "common/final_path.h"
#include "common/win32_handles.h"

namespace fso_standin {
namespace {

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool equalIgnoringCase(std::wstring_view a, std::wstring_view b) {
    // The length test comes first, so strings of different length are rejected before the ordinal
    // comparison that ignores case.
    return a.size() == b.size() &&
           CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::optional<std::wstring> fullPath(std::wstring_view path) {
    if (path.empty()) {
        return std::nullopt;
    }
    const std::wstring input(path);
    // A zero-size buffer makes GetFullPathNameW return the size needed, with the terminator
    // included.
    const DWORD needed = GetFullPathNameW(input.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return std::nullopt;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(input.c_str(), needed, full.data(), nullptr);
    // On success the returned length excludes the terminator, so a value not below needed means
    // the result did not fit.
    if (length == 0 || length >= needed) {
        return std::nullopt;
    }
    full.resize(length);
    while (full.size() > 1 && isSeparator(full.back()) && !isRoot(full)) {
        full.pop_back();
    }
    return full;
}

std::optional<std::wstring> resolvedPath(std::wstring_view path) {
    const auto full = fullPath(path);
    if (!full) {
        return std::nullopt;
    }
    // No access rights are needed to ask a handle for its name; backup semantics open folders.
    const crumvex::UniqueFile file(CreateFileW(
        longForm(*full).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        return std::nullopt;
    }
    const auto resolved = crumvex::finalPathOf(file.get());
    // The reported name goes through fullPath again, so it compares like any other full path.
    return resolved ? fullPath(*resolved) : std::nullopt;
}

std::wstring longForm(const std::wstring& fullPath) {
    if (fullPath.starts_with(L"\\\\?\\")) {
        return fullPath;
    }
    // A UNC path such as \\server\share\x becomes \\?\UNC\server\share\x, and a drive path such as
    // C:\x becomes \\?\C:\x.
    if (fullPath.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + fullPath.substr(2);
    }
    return L"\\\\?\\" + fullPath;
}

bool isRoot(const std::wstring& fullPath) {
    return PathIsRootW(fullPath.c_str()) != FALSE;
}

bool liesInside(std::wstring_view path, std::wstring_view directory) {
    if (directory.empty() || path.size() <= directory.size()) {
        return false;
    }
    // A root already ends with its separator; any other directory needs one after it.
    const bool boundary = isSeparator(directory.back()) || isSeparator(path[directory.size()]);
    return boundary && equalIgnoringCase(path.substr(0, directory.size()), directory);
}

}  // namespace fso_standin
