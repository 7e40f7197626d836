#include "toolkit/win32/wide_text.h"

#include "toolkit/internal/terminated_text.h"

namespace crumvex::win32 {

namespace {

// The program's texts are GBK whatever the system's code page.
constexpr UINT programCodePage = 936;

// Below the old limit the plain path works for every file function, CreateDirectoryW included,
// which keeps room for a file name of 8.3 characters.
constexpr std::size_t longPathFrom = MAX_PATH - 12;

}  // namespace

std::wstring wideProgramText(const Text& text) {
    if (text.empty()) {
        return {};
    }
    const int length =
        MultiByteToWideChar(programCodePage, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(std::size_t(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(programCodePage, 0, text.data(), int(text.size()), result.data(), length);
    return result;
}

Text programTextOf(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = WideCharToMultiByte(programCodePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                           int(text.size()), nullptr, 0, "?", nullptr);
    Text result(std::size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(programCodePage, WC_NO_BEST_FIT_CHARS, text.data(), int(text.size()),
                        result.data(), length, "?", nullptr);
    return result;
}

std::wstring filePath(const Path& path) {
    const std::wstring plain = wideText(path);
    if (plain.size() < longPathFrom || path.starts_with(u"\\\\?\\")) {
        return plain;
    }
    const auto full = readTerminatedText<wchar_t>(
        [&plain](wchar_t* buffer, std::uint32_t capacity) {
            return std::uint32_t(GetFullPathNameW(plain.c_str(), capacity, buffer, nullptr));
        },
        32767);
    if (!full || full->starts_with(L"\\\\.\\")) {
        return plain;  // a device is no file
    }
    if (full->starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + full->substr(2);
    }
    return L"\\\\?\\" + *full;
}

}  // namespace crumvex::win32

namespace crumvex {

UnicodeText unicodeText(const Text& programText) {
    return win32::unicodeOf(win32::wideProgramText(programText));
}

}  // namespace crumvex
