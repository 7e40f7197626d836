#include "common/final_path.h"

#include <winternl.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace crumvex {

namespace {

// The longest path the platform knows, in characters.
constexpr std::size_t pathLimit = 32767;

// "\\?\C:\a" is "C:\a", and "\\?\UNC\server\share" is "\\server\share".
std::wstring withoutLongPathPrefix(std::wstring_view path) {
    if (path.starts_with(L"\\\\?\\UNC\\")) {
        return L"\\\\" + std::wstring(path.substr(8));
    }
    if (path.starts_with(L"\\\\?\\")) {
        return std::wstring(path.substr(4));
    }
    return std::wstring(path);
}

std::optional<std::wstring> platformsFinalPath(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    while (path.size() <= pathLimit + 1) {
        const DWORD length = GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) {
            return std::nullopt;
        }
        if (length < path.size()) {
            path.resize(length);
            return withoutLongPathPrefix(path);
        }
        path.resize(std::size_t(length) + 1);
    }
    return std::nullopt;
}

// The object's name where it is a DOS path ("\??\C:\a"); nothing where it names a device, as it
// does on Windows, which answers every length itself.
std::optional<std::wstring> objectDosName(HANDLE file) {
    using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<QueryObject>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    constexpr auto objectNameInformation = OBJECT_INFORMATION_CLASS(1);
    // 8-byte aligned, as the name's record is, with room for the longest path.
    std::vector<std::uint64_t> buffer((sizeof(UNICODE_STRING) + 2 * pathLimit + 16) / 8 + 1);
    ULONG needed = 0;
    if (!query ||
        query(file, objectNameInformation, buffer.data(), ULONG(buffer.size() * 8), &needed) < 0) {
        return std::nullopt;
    }
    const auto& name = *reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    const std::wstring_view text(name.Buffer, name.Length / sizeof(wchar_t));
    if (text.starts_with(L"\\??\\UNC\\")) {
        return L"\\\\" + std::wstring(text.substr(8));
    }
    if (text.starts_with(L"\\??\\") && text.size() >= 6 && text[5] == L':') {
        return std::wstring(text.substr(4));
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::wstring> finalPathOf(HANDLE file) {
    if (auto path = platformsFinalPath(file)) {
        return path;
    }
    return objectDosName(file);
}

}  // namespace crumvex
