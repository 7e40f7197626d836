#include "tree_removal.h"

#include <windows.h>

#include "common/win32_handles.h"

namespace fso_standin {
namespace {

void removeEntry(const std::wstring& path, DWORD attributes, const TreeRemoval& how);

void removeContents(const std::wstring& folder, const TreeRemoval& how) {
    WIN32_FIND_DATAW entry{};
    const crumvex::UniqueFind search(FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic,
                                                      &entry, FindExSearchNameMatch, nullptr, 0));
    if (!search) {
        return;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") {
            removeEntry(folder + L"\\" + name, entry.dwFileAttributes, how);
        }
    } while (FindNextFileW(search.get(), &entry));
}

void removeEntry(const std::wstring& path, DWORD attributes, const TreeRemoval& how) {
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isFolder && !isLink && how.mayEnter(path)) {
        removeContents(path, how);
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        if (!how.removeReadOnly) {
            return;
        }
        // It is about to go, so no other attribute is worth keeping.
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    if (isFolder) {
        RemoveDirectoryW(path.c_str());
    } else {
        DeleteFileW(path.c_str());
    }
}

}  // namespace

bool removeTree(const std::wstring& folder, const TreeRemoval& how) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    removeEntry(folder, attributes, how);
    return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace fso_standin
