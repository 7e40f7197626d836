// The platform's folders, the drives, and folders opened and held while they are checked and
// cleaned.

#include <shlobj.h>
#include <knownfolders.h>
#include <shobjidl.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "common/com_ptr.h"
#include "common/final_path.h"
#include "toolkit/win32/files.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

// Maps the toolkit's folder enumeration to the platform's identifiers, so knownFolder and the
// exclusion test in everyKnownFolder compare against the same values.
const KNOWNFOLDERID& knownFolderId(KnownFolder folder) {
    switch (folder) {
        case KnownFolder::windows:
            return FOLDERID_Windows;
        case KnownFolder::programFiles:
            return FOLDERID_ProgramFiles;
        case KnownFolder::programFilesX86:
            return FOLDERID_ProgramFilesX86;
        case KnownFolder::programData:
            return FOLDERID_ProgramData;
        case KnownFolder::profile:
            return FOLDERID_Profile;
        case KnownFolder::desktop:
            return FOLDERID_Desktop;
        case KnownFolder::documents:
            return FOLDERID_Documents;
        case KnownFolder::downloads:
            return FOLDERID_Downloads;
        case KnownFolder::pictures:
            return FOLDERID_Pictures;
        case KnownFolder::music:
            return FOLDERID_Music;
        case KnownFolder::videos:
            return FOLDERID_Videos;
        case KnownFolder::roamingAppData:
            return FOLDERID_RoamingAppData;
        case KnownFolder::localAppData:
            return FOLDERID_LocalAppData;
        case KnownFolder::cookies:
            return FOLDERID_Cookies;
        case KnownFolder::internetCache:
            return FOLDERID_InternetCache;
        case KnownFolder::userProfiles:
            return FOLDERID_UserProfiles;
        case KnownFolder::publicFolder:
            return FOLDERID_Public;
    }
    // Reached only for a value no case names; the Windows folder is returned so that a reference
    // is still given.
    return FOLDERID_Windows;
}

// Asks the shell for the path without checking that the folder exists (KF_FLAG_DONT_VERIFY), so a
// folder that is defined but absent still yields its path; any failure gives an empty Path, which
// callers treat as no folder.
Path knownFolderPath(const KNOWNFOLDERID& id) {
    PWSTR path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path);
    Path result;
    if (SUCCEEDED(found) && path) {
        result = unicodeOf(path);
    }
    // The string comes from the COM allocator and is freed whether or not the call succeeded;
    // CoTaskMemFree accepts null.
    CoTaskMemFree(path);
    return result;
}

// The path the platform gives the open file, every link before it followed.
std::optional<Path> finalPath(HANDLE file) {
    const auto path = finalPathOf(file);
    return path ? std::optional(unicodeOf(*path)) : std::nullopt;
}

// Junctions and symbolic links stand for another name; other reparse points (deduplicated or
// cloud files) are the folder itself.
bool isNameLink(DWORD attributes, DWORD reparseTag) {
    // The tag counts only when the attribute marks a reparse point, so callers may pass 0 or an
    // unrelated value for anything else.
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(reparseTag);
}

// Opens the folder or link at the path itself, never what a final link leads to.
UniqueFile openWithoutFollowing(const Path& path, DWORD access, DWORD sharing) {
    // An empty path yields an invalid handle without calling CreateFileW.
    if (path.empty()) {
        return UniqueFile{};
    }
    // Backup semantics lets CreateFileW open a directory at all; opening the reparse point holds a
    // junction or symbolic link as itself, so its tag can be read.
    return UniqueFile{CreateFileW(filePath(path).c_str(), access, sharing, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                  nullptr)};
}

// A folder opened by holdFolder and kept open as long as this object lives; it owns the handle,
// with the identity and final path read when it was opened.
class Win32HeldFolder final : public HeldFolder {
  public:
    Win32HeldFolder(UniqueFile handle, FolderIdentity identity, Path path, bool isLink)
        : handle_(std::move(handle)),
          identity_(identity),
          path_(std::move(path)),
          isLink_(isLink) {}

    FolderIdentity identity() const override { return identity_; }
    const Path& path() const override { return path_; }
    bool isLink() const override { return isLink_; }

    std::vector<FolderEntry> entries() const override {
        std::vector<FolderEntry> entries;
        // 8-byte aligned, as the records inside it are.
        std::array<std::uint64_t, 8192> buffer;
        FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
        // The first call restarts the listing from the beginning, so each call of entries lists
        // the folder afresh. The loop ends when the call fails, which is how the end of the
        // listing is reported, so a read error also ends it with the entries gathered so far.
        while (GetFileInformationByHandleEx(handle_.get(), kind, buffer.data(),
                                            DWORD(sizeof(buffer)))) {
            // Later calls continue from where the previous batch ended.
            kind = FileIdBothDirectoryInfo;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data());
            for (;;) {
                // Records lie back to back in the buffer; NextEntryOffset is the byte distance to
                // the next one and is zero on the last record of the batch.
                const auto& record = *reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
                addEntry(record, entries);
                if (record.NextEntryOffset == 0) {
                    break;
                }
                bytes += record.NextEntryOffset;
            }
        }
        return entries;
    }

  private:
    static void addEntry(const FILE_ID_BOTH_DIR_INFO& record, std::vector<FolderEntry>& entries) {
        // FileNameLength counts bytes and the name has no terminator, so the view is sized in
        // characters: 10 bytes give a 5-character name.
        const std::wstring_view name(record.FileName, record.FileNameLength / sizeof(wchar_t));
        // The folder's own entry and its parent's are skipped, so callers never descend into them.
        if (name == L"." || name == L"..") {
            return;
        }
        // For a reparse point the listing gives its tag where the extended attributes' size is.
        entries.push_back({unicodeOf(name), (record.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                           isNameLink(record.FileAttributes, record.EaSize)});
    }

    // Opened without following a final link and without delete sharing.
    UniqueFile handle_;
    // Volume serial number and 64-bit file index, which name the folder independently of its path.
    FolderIdentity identity_;
    Path path_;
    bool isLink_;
};

}  // namespace

// Milliseconds since the system started, from a 64-bit counter that does not wrap as the 32-bit
// GetTickCount does.
std::uint64_t Win32Toolkit::milliseconds() {
    return GetTickCount64();
}

Path Win32Toolkit::knownFolder(KnownFolder folder) {
    return knownFolderPath(knownFolderId(folder));
}

// Lists every folder the known-folder manager registers, skipping those in `except` and those that
// resolve to no path. CoCreateInstance needs COM initialised on the calling thread; if the manager
// cannot be created or queried, the result is empty.
std::vector<Path> Win32Toolkit::everyKnownFolder(const std::vector<KnownFolder>& except) {
    std::vector<Path> folders;
    ComPtr<IKnownFolderManager> manager;
    KNOWNFOLDERID* ids = nullptr;
    UINT count = 0;
    if (FAILED(CoCreateInstance(CLSID_KnownFolderManager, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IKnownFolderManager), manager.putVoid())) ||
        FAILED(manager->GetFolderIds(&ids, &count))) {
        return folders;
    }
    for (UINT i = 0; i < count; ++i) {
        // Each registered id is compared with each excepted folder's identifier; a match leaves
        // the path empty, so the shell is not asked and the folder is dropped.
        const bool excepted = std::any_of(except.begin(), except.end(), [&](KnownFolder folder) {
            return IsEqualGUID(ids[i], knownFolderId(folder));
        });
        if (Path path = excepted ? Path{} : knownFolderPath(ids[i]); !path.empty()) {
            folders.push_back(std::move(path));
        }
    }
    // The id array comes from the COM allocator and is freed after every id has been read.
    CoTaskMemFree(ids);
    return folders;
}

std::vector<Path> Win32Toolkit::driveRoots() {
    std::vector<Path> roots;
    const DWORD drives = GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        if (drives & (1u << letter)) {
            roots.push_back(Path{char16_t(u'A' + letter), u':', u'\\'});
        }
    }
    return roots;
}

std::uint64_t Win32Toolkit::folderChanges() {
    return folderChanges_;
}

// Opens the path following every link, checks that it is a folder and returns its final path; a
// missing path, a file or any failure gives an empty Path. Only attributes are read and all
// sharing is allowed, so other users of the folder are not blocked.
Path Win32Toolkit::resolveFolder(const Path& path) {
    if (path.empty()) {
        return {};
    }
    const UniqueFile folder{CreateFileW(filePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                        nullptr)};
    BY_HANDLE_FILE_INFORMATION information{};
    if (!folder || !GetFileInformationByHandle(folder.get(), &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return {};
    }
    return finalPath(folder.get()).value_or(Path{});
}

// Returns null unless the path itself opens as a folder, its reparse tag (if any) can be read and
// its final path is known.
std::unique_ptr<HeldFolder> Win32Toolkit::holdFolder(const Path& path) {
    // Not shared for deleting: while it is held, nobody renames it or puts a link in its place.
    UniqueFile folder =
        openWithoutFollowing(path, FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE);
    BY_HANDLE_FILE_INFORMATION information{};
    if (!folder || !GetFileInformationByHandle(folder.get(), &information) ||
        !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return nullptr;
    }
    // Only a reparse point has a tag to tell a link from the folder itself; most folders, and
    // every one a cycle looks at again and again, are none.
    FILE_ATTRIBUTE_TAG_INFO tag{information.dwFileAttributes, 0};
    // The tag is read only for a reparse point; otherwise it stays 0 and isNameLink reports no
    // link.
    if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
        !GetFileInformationByHandleEx(folder.get(), FileAttributeTagInfo, &tag, sizeof(tag))) {
        return nullptr;
    }
    // Taken from the open handle, so links earlier in the path are resolved while the held object
    // itself is named.
    auto held = finalPath(folder.get());
    if (!held) {
        return nullptr;
    }
    // The file index is built from its two halves: high 1 and low 5 give 4294967301.
    const FolderIdentity identity{
        information.dwVolumeSerialNumber,
        (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    return std::make_unique<Win32HeldFolder>(std::move(folder), identity, std::move(*held),
                                             isNameLink(tag.FileAttributes, tag.ReparseTag));
}

// Removes the path only when it is itself a directory junction or symbolic link, never the folder
// the link leads to; returns false if the path cannot be opened, is no directory link or cannot be
// marked.
bool Win32Toolkit::removeFolderLink(const Path& path) {
    // The link itself is opened and marked for deletion, so what is removed is what was seen.
    const UniqueFile link =
        openWithoutFollowing(path, DELETE | FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    FILE_ATTRIBUTE_TAG_INFO tag{};
    // The && chain sets the mark only after every check has passed; the link goes when the handle
    // closes at the end of this function.
    FILE_DISPOSITION_INFO disposition{TRUE};
    return link &&
           GetFileInformationByHandleEx(link.get(), FileAttributeTagInfo, &tag, sizeof(tag)) &&
           (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
           isNameLink(tag.FileAttributes, tag.ReparseTag) &&
           SetFileInformationByHandle(link.get(), FileDispositionInfo, &disposition,
                                      sizeof(disposition));
}

}  // namespace crumvex::win32
