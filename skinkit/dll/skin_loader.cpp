/*
 * Reads a whole skin file into memory with one ReadFile call and passes the bytes to parseSkin.
 * Any failure along the way gives nothing.
 */
#include "skinkit/dll/skin_loader.h"

#include <vector>

#include "common/win32_handles.h"
#include "skinkit/format/skin_parser.h"

namespace crumvex::skin {

std::optional<Skin> loadSkinFile(const wchar_t* fileName) {
    if (!fileName || !*fileName) {
        return std::nullopt;
    }
    const UniqueFile file{CreateFileW(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file) {
        return std::nullopt;
    }
    LARGE_INTEGER size{};
    // Empty files and files larger than maxFileSize are refused before any memory is allocated.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0 ||
        size.QuadPart > static_cast<LONGLONG>(maxFileSize)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    // A short read counts as a failure, so parseSkin only ever sees whole files.
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size()) {
        return std::nullopt;
    }
    return parseSkin(bytes);
}

}  // namespace crumvex::skin
