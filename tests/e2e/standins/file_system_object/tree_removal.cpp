#include "tree_removal.h"

#include <windows.h>

#include "common/win32_handles.h"

namespace fso_standin {
namespace {

void RemoveEntry(const std::wstring& path, DWORD attributes, const TreeRemoval& how);

void RemoveContents(const std::wstring& folder, const TreeRemoval& how) {
    WIN32_FIND_DATAW entry{};
    const crumvex::UniqueFind search(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic,
                                                      &entry, FindExSearchNameMatch, nullptr, 0));
    if (!search) {
        return;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") {
            RemoveEntry(folder + L"\\" + name, entry.dwFileAttributes, how);
        }
    } while (FindNextFileW(search.get(), &entry));
}

void RemoveEntry(const std::wstring& path, DWORD attributes, const TreeRemoval& how) {
    const bool is_folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool is_link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (is_folder && !is_link && how.may_enter(path)) {
        RemoveContents(path, how);
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        if (!how.remove_read_only) {
            return;
        }
        // It is about to go, so no other attribute is worth keeping.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (is_folder) {
        RemoveDirectoryW(path.c_str());
    } else {
        DeleteFileW(path.c_str());
    }
}

}  // namespace

bool RemoveTree(const std::wstring& folder, const TreeRemoval& how) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    RemoveEntry(folder, attributes, how);
    return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace fso_standin
