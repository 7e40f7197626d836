/*
 * Removes a file or a folder tree depth first: removeTree reads the root's attributes, removeEntry
 * empties a folder through removeContents before deleting it, and removeContents calls back into
 * removeEntry for each child. The first entry that cannot be removed stops the walk, and
 * removeTree judges success only by whether the path still exists.
 */
#include "tree_removal.h"

#include <windows.h>

#include "common/win32_handles.h"
#include "windows_path.h"

namespace fso_standin {
namespace {

bool removeEntry(const std::wstring& path, DWORD attributes, const TreeRemoval& how);

bool removeContents(const std::wstring& folder, const TreeRemoval& how) {
    WIN32_FIND_DATAW entry{};
    const crumvex::UniqueFind search(FindFirstFileExW(longForm(folder + L"\\*").c_str(),
                                                      FindExInfoBasic, &entry,
                                                      FindExSearchNameMatch, nullptr, 0));
    // When the folder cannot be listed, nothing is removed here, and RemoveDirectoryW in
    // removeEntry then fails if entries remain.
    if (!search) {
        return true;
    }
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L".." &&
            !removeEntry(folder + L"\\" + name, entry.dwFileAttributes, how)) {
            return false;
        }
    } while (FindNextFileW(search.get(), &entry));
    return true;
}

bool removeEntry(const std::wstring& path, DWORD attributes, const TreeRemoval& how) {
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Contents go first because RemoveDirectoryW only removes an empty folder; a folder that
    // mayEnter refuses is never listed.
    if (isFolder && how.mayEnter(path) && !removeContents(path, how)) {
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        if (!how.removeReadOnly) {
            return false;
        }
        // It is about to go, so no other attribute is worth keeping.
        SetFileAttributesW(longForm(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    const std::wstring name = longForm(path);
    return isFolder ? RemoveDirectoryW(name.c_str()) != FALSE : DeleteFileW(name.c_str()) != FALSE;
}

}  // namespace

bool removeTree(const std::wstring& path, const TreeRemoval& how) {
    const DWORD attributes = GetFileAttributesW(longForm(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    // Its result is ignored, so a walk that stopped early still counts as success once the path is
    // gone.
    removeEntry(path, attributes, how);
    return GetFileAttributesW(longForm(path).c_str()) == INVALID_FILE_ATTRIBUTES;
}

}  // namespace fso_standin
