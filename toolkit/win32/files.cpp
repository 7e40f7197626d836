// The run directory, the temporary directory and the file operations.

#include <vector>

#include "toolkit/gbk_path.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

Text Win32Toolkit::runDirectory() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return directoryOf(std::string_view(path, length < MAX_PATH ? length : MAX_PATH));
}

Text Win32Toolkit::temporaryDirectory() {
    for (DWORD size = GetTempPathA(0, nullptr); size > 0;) {
        std::vector<char> buffer(size + 1);
        const DWORD length = GetTempPathA(DWORD(buffer.size()), buffer.data());
        if (length == 0) {
            break;
        }
        if (length < buffer.size()) {
            return Text(buffer.data(), length);
        }
        size = length;
    }
    return {};
}

bool Win32Toolkit::fileExists(const Text& path) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return true;
}

bool Win32Toolkit::writeFile(const Text& path, ByteView bytes) {
    if (path.empty()) {
        return false;
    }
    const UniqueFile file{CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file.valid()) {
        return false;
    }
    for (ByteView rest = bytes; !rest.empty();) {
        const DWORD chunk = DWORD(std::min<std::size_t>(rest.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file.get(), rest.data(), chunk, &written, nullptr) || written == 0) {
            return false;
        }
        rest = rest.subspan(written);
    }
    return true;
}

bool Win32Toolkit::setFileAttributes(const Text& path, unsigned attributes) {
    constexpr unsigned counted = FileAttribute::readOnly | FileAttribute::hidden |
                                 FileAttribute::system | FileAttribute::archive;
    const DWORD value = attributes & counted;
    // No attribute at all is spelt FILE_ATTRIBUTE_NORMAL.
    return SetFileAttributesA(path.c_str(), value ? value : FILE_ATTRIBUTE_NORMAL) != FALSE;
}

bool Win32Toolkit::deleteFile(const Text& path) {
    return DeleteFileA(path.c_str()) != FALSE;
}

}  // namespace crumvex::win32
