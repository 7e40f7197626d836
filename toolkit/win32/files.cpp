// The run directory, the temporary directory and the file operations.

#include <algorithm>
#include <array>
#include <string_view>

#include "toolkit/internal/terminated_text.h"
#include "toolkit/win32/files.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

// The running program's full file path, read through readTerminatedText with pathLimit as its
// bound.
std::optional<std::wstring> programFilePath() {
    return readTerminatedText<wchar_t>(
        [](wchar_t* buffer, std::uint32_t capacity) {
            return std::uint32_t(GetModuleFileNameW(nullptr, buffer, capacity));
        },
        pathLimit);
}

Path asciiPath(std::string_view text) {
    return Path(text.begin(), text.end());
}

// A temporary name beside the path, unique to this process and moment: "~PROCESS-TICKS.tmp".
Path temporaryNameBeside(const Path& path) {
    // The text is cut at the last backslash; with none, rfind gives npos, min turns it into the
    // size, and the whole path counts as the folder. For example, "C:\data\save.dat" gives
    // "C:\data\~1234-98765.tmp".
    const Path folder = path.substr(0, std::min(path.rfind(u'\\'), path.size()));
    return folder + u"\\~" + asciiPath(std::to_string(GetCurrentProcessId())) + u"-" +
           asciiPath(std::to_string(GetTickCount64())) + u".tmp";
}

// This matches only names of the form temporaryNameBeside makes: "~", digits, "-", digits, ".tmp".
// "~12-345.tmp" matches; "~ab.tmp" and "~12-.tmp" do not.
bool isTemporaryName(std::wstring_view name) {
    constexpr std::wstring_view suffix = L".tmp";
    if (!name.starts_with(L'~') || !name.ends_with(suffix)) {
        return false;
    }
    // The text between "~" and ".tmp", such as "12-345"; "~" and "." cannot overlap, so the name
    // has at least five characters and the length never underflows.
    const std::wstring_view numbers = name.substr(1, name.size() - 1 - suffix.size());
    const auto dash = numbers.find(L'-');
    const auto digits = [](std::wstring_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(),
                                            [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    };
    return dash != std::wstring_view::npos && digits(numbers.substr(0, dash)) &&
           digits(numbers.substr(dash + 1));
}

// Writes a file that was not there, on disk before it counts; a file left half-written is
// removed again.
bool writeNewFile(const Path& path, ByteView bytes) {
    const std::wstring name = filePath(path);
    bool whole = false;
    {
        // CREATE_NEW fails when the name exists, so no file is ever overwritten here; without
        // sharing, no one else opens it meanwhile.
        const UniqueFile file{CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr)};
        if (!file) {
            return false;
        }
        // The flush puts the bytes on disk before true is returned; the block closes the file
        // before the deletion below.
        whole = writeWhole(file.get(), bytes) && FlushFileBuffers(file.get());
    }
    if (!whole) {
        DeleteFileW(name.c_str());
    }
    return whole;
}

// Renames `from` over `to`. A read-only file in the way refuses the rename: its mark is taken
// off for it, and put back when the rename fails all the same.
bool moveOver(const Path& from, const Path& to) {
    constexpr DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    const std::wstring source = filePath(from);
    const std::wstring target = filePath(to);
    // The rename is tried once as it is; most failures end after the check below.
    if (MoveFileExW(source.c_str(), target.c_str(), flags)) {
        return true;
    }
    // A retry happens only when the target exists, is not a folder and is marked read-only; any
    // other failure returns false at once.
    const DWORD old = GetFileAttributesW(target.c_str());
    if (old == INVALID_FILE_ATTRIBUTES || (old & FILE_ATTRIBUTE_DIRECTORY) ||
        !(old & FILE_ATTRIBUTE_READONLY)) {
        return false;
    }
    SetFileAttributesW(target.c_str(), old & ~DWORD(FILE_ATTRIBUTE_READONLY));
    if (MoveFileExW(source.c_str(), target.c_str(), flags)) {
        return true;
    }
    // The target's original attributes are put back.
    SetFileAttributesW(target.c_str(), old);
    return false;
}

}  // namespace

std::optional<Path> programDirectory() {
    const auto file = programFilePath();
    if (!file) {
        return std::nullopt;
    }
    return unicodeOf(std::wstring_view(*file).substr(0, file->rfind(L'\\')));
}

bool writeWhole(ByteView bytes, const WriteChunk& write) {
    for (ByteView rest = bytes; !rest.empty();) {
        // Each write is at most 2^30 bytes so that the size fits a DWORD; 3 GiB takes at least
        // three writes.
        const DWORD chunk = DWORD(std::min<std::size_t>(rest.size(), 1u << 30));
        DWORD written = 0;
        // A write of zero bytes would loop forever, and more than was asked is not believable, so
        // both fail.
        if (!write(rest.data(), chunk, &written) || written == 0 || written > chunk) {
            return false;
        }
        rest = rest.subspan(written);
    }
    return true;
}

bool writeWhole(HANDLE file, ByteView bytes) {
    return writeWhole(bytes, [file](const std::uint8_t* data, DWORD size, DWORD* written) {
        return WriteFile(file, data, size, written, nullptr) != FALSE;
    });
}

bool holdsExactly(HANDLE file, ByteView bytes) {
    LARGE_INTEGER size{};
    // The size is compared first, so a longer file with a matching start fails and every read
    // below can expect a full chunk.
    if (!GetFileSizeEx(file, &size) || std::uint64_t(size.QuadPart) != bytes.size()) {
        return false;
    }
    std::array<std::uint8_t, 65536> chunk;
    for (ByteView rest = bytes; !rest.empty();) {
        // 100000 bytes, for example, are read as 65536 and then 34464.
        const DWORD wanted = DWORD(std::min(rest.size(), chunk.size()));
        DWORD read = 0;
        // A short read counts as a mismatch.
        if (!ReadFile(file, chunk.data(), wanted, &read, nullptr) || read != wanted ||
            !std::equal(chunk.begin(), chunk.begin() + read, rest.begin())) {
            return false;
        }
        rest = rest.subspan(read);
    }
    return true;
}

Path Win32Toolkit::runDirectory() {
    return runDirectory_;
}

Path Win32Toolkit::temporaryDirectory() {
    const auto path = readTerminatedText<wchar_t>(
        [](wchar_t* buffer, std::uint32_t capacity) {
            return std::uint32_t(GetTempPathW(capacity, buffer));
        },
        pathLimit);
    // An empty path when the temporary directory cannot be read.
    return path ? unicodeOf(*path) : Path{};
}

bool Win32Toolkit::fileExists(const Path& path) {
    WIN32_FIND_DATAW found;
    // True for any match, a folder included.
    return bool(UniqueFind{FindFirstFileW(filePath(path).c_str(), &found)});
}

bool Win32Toolkit::fileHolds(const Path& path, ByteView bytes) {
    const UniqueFile file{CreateFileW(filePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return file && holdsExactly(file.get(), bytes);
}

bool Win32Toolkit::writeFile(const Path& path, ByteView bytes) {
    if (path.empty()) {
        return false;
    }
    // CREATE_ALWAYS empties an existing file, so a write that fails partway leaves a partial file,
    // unlike replaceFile.
    const UniqueFile file{CreateFileW(filePath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return file && writeWhole(file.get(), bytes);
}

bool Win32Toolkit::replaceFile(const Path& path, ByteView bytes, unsigned attributes) {
    // The temporary is written beside the target so that the rename stays in the same folder.
    const Path temporary = temporaryNameBeside(path);
    if (!writeNewFile(temporary, bytes)) {
        return false;
    }
    // The attributes go on the temporary before the rename, so the replaced file has them from the
    // moment it appears.
    if (setFileAttributes(temporary, attributes) && moveOver(temporary, path)) {
        return true;
    }
    const std::wstring left = filePath(temporary);
    // A read-only mark set just before would refuse the deletion, so it is cleared first.
    SetFileAttributesW(left.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(left.c_str());
    return false;
}

bool Win32Toolkit::setFileAttributes(const Path& path, unsigned attributes) {
    // Only these four attribute bits pass; any others are dropped.
    constexpr unsigned counted = FileAttribute::readOnly | FileAttribute::hidden |
                                 FileAttribute::system | FileAttribute::archive;
    const DWORD value = attributes & counted;
    // No attribute at all is spelt FILE_ATTRIBUTE_NORMAL.
    return SetFileAttributesW(filePath(path).c_str(), value ? value : FILE_ATTRIBUTE_NORMAL) !=
           FALSE;
}

bool Win32Toolkit::deleteFile(const Path& path) {
    return DeleteFileW(filePath(path).c_str()) != FALSE;
}

bool Win32Toolkit::createFolder(const Path& path) {
    if (path.empty()) {
        return false;
    }
    const std::wstring name = filePath(path);
    // The result is ignored, because a folder that already exists also counts as success; the
    // check below decides.
    CreateDirectoryW(name.c_str(), nullptr);
    const DWORD found = GetFileAttributesW(name.c_str());
    return found != INVALID_FILE_ATTRIBUTES && (found & FILE_ATTRIBUTE_DIRECTORY);
}

void Win32Toolkit::removeLeftoverTemporaries(const Path& folder) {
    WIN32_FIND_DATAW found;
    const UniqueFind search{FindFirstFileW(filePath(folder + u"\\~*.tmp").c_str(), &found)};
    if (!search) {
        return;
    }
    do {
        // The pattern matches short names too: only our own names count. A file another copy of
        // the program still writes is open without sharing, and its deletion is refused.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            isTemporaryName(found.cFileName)) {
            // Deletion failures are ignored, so a file that is still open stays and the search
            // goes on.
            DeleteFileW(filePath(folder + u"\\" + unicodeOf(found.cFileName)).c_str());
        }
    } while (FindNextFileW(search.get(), &found));
}

void Win32Toolkit::deleteAtShutdown(const Path& path) {
    // The path is only recorded here.
    deletedAtShutdown_.push_back(path);
}

}  // namespace crumvex::win32
