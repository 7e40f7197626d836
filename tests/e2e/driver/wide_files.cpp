/*
 * Converts the driver's GBK texts to wide texts and UTF-8, and does file, registry and window-text
 * work through the wide API. Every file path passes through longPath before it reaches a file
 * function, so paths longer than 260 characters work. When a folder or file cannot be made, it
 * throws runtime_error with the path in UTF-8. Window texts are read and typed with
 * timeout-bounded sends, so a hung target delays the driver rather than blocking it.
 */
#include "wide_files.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "registry.h"
#include "wait.h"

namespace crumvex::e2e {

namespace {

// Fixed, so that the conversion does not depend on the system's ANSI code page.
constexpr UINT driverCodePage = 936;

}  // namespace

std::wstring wide(std::string_view gbk) {
    if (gbk.empty()) {
        return {};
    }
    // The first call, with no buffer, gives the number of wide characters needed, and the second
    // fills them in. Empty input returns early, since a zero-length source makes the call fail.
    const int length =
        MultiByteToWideChar(driverCodePage, 0, gbk.data(), int(gbk.size()), nullptr, 0);
    std::wstring result(std::size_t(length), L'\0');
    MultiByteToWideChar(driverCodePage, 0, gbk.data(), int(gbk.size()), result.data(), length);
    return result;
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    // The same two passes, counting UTF-8 bytes.
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string result(std::size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), result.data(), length, nullptr,
                        nullptr);
    return result;
}

std::string unixPathOf(const std::wstring& windowsPath) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    // The Wine export is looked up at run time; where it is absent, toUnix is null and the result
    // is empty.
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* const path = toUnix ? toUnix(windowsPath.c_str()) : nullptr;
    const std::string result = path ? path : "";
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

std::wstring longPath(const std::wstring& path) {
    // Already-prefixed paths pass unchanged, so a second call adds nothing. A UNC path such as
    // \\server\share becomes \\?\UNC\server\share.
    if (path.starts_with(L"\\\\?\\")) {
        return path;
    }
    if (path.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + path.substr(2);
    }
    return L"\\\\?\\" + path;
}

void createFoldersAt(const std::wstring& path) {
    // The search starts at index 3 to step past a drive root such as "C:\": for C:\a\b it makes
    // C:\a, then the whole path once cut is npos. Folders that already exist just make
    // CreateDirectoryW fail, and only the final check decides success.
    for (std::size_t cut = path.find(L'\\', 3);; cut = path.find(L'\\', cut + 1)) {
        CreateDirectoryW(longPath(path.substr(0, cut)).c_str(), nullptr);
        if (cut == std::wstring::npos) {
            break;
        }
    }
    if (!existsAt(path)) {
        throw std::runtime_error("could not make the folder " + utf8(path));
    }
}

void writeFileAt(const std::wstring& path, std::string_view bytes) {
    // CREATE_ALWAYS truncates an existing file; a share mode of 0 keeps other openers out while
    // the file is written.
    const HANDLE file = CreateFileW(longPath(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("could not write " + utf8(path));
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

bool existsAt(const std::wstring& path) {
    return GetFileAttributesW(longPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool emptiedAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(longPath(path).c_str());
    // A missing path or a plain file gives false.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    WIN32_FIND_DATAW entry{};
    // The loop stops at the first entry other than "." and "..".
    const HANDLE search = FindFirstFileW(longPath(path + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool empty = true;
    do {
        const std::wstring_view name = entry.cFileName;
        empty = empty && (name == L"." || name == L"..");
    } while (empty && FindNextFileW(search, &entry));
    FindClose(search);
    return empty;
}

void setShellFolderTextAt(const std::string& name, const std::wstring& path, DWORD type) {
    HKEY key = nullptr;
    // userShellFolders is a GBK text, widened here for the wide API.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(userShellFolders).c_str(), 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("could not open the shell folders' key");
    }
    RegSetValueExW(key, wide(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(path.c_str()),
                   DWORD((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

std::wstring windowTextOf(HWND window) {
    DWORD_PTR length = 0;
    // Gives an empty text if the window hangs or the send times out.
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 60000, &length)) {
        return {};
    }
    std::vector<wchar_t> buffer(length + 1);
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, buffer.size(), LPARAM(buffer.data()), SMTO_ABORTIFHUNG,
                        60000, &copied);
    // Keeps at most length characters of what was copied, which excludes the terminating null.
    return std::wstring(buffer.data(), std::min<std::size_t>(copied, length));
}

void typeWideText(HWND control, std::wstring_view text) {
    for (const wchar_t character : text) {
        DWORD_PTR result = 0;
        // Each unit is sent and handled before the next; a character outside the basic plane goes
        // as two surrogate messages.
        SendMessageTimeoutW(control, WM_CHAR, character, 1, SMTO_ABORTIFHUNG, 60000, &result);
    }
}

bool pasteWideText(HWND control, const std::wstring& text) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    // Once set, the clipboard owns the memory, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(control, WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 60000, &result) != 0;
}

}  // namespace crumvex::e2e
