#include "toolkit/win32/wide_text.h"

#include <windows.h>

namespace crumvex::win32 {

std::optional<std::wstring> wideText(const Text& text) {
    if (text.empty()) {
        return std::wstring{};
    }
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(),
                                           int(text.size()), nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring result(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), int(text.size()), result.data(),
                        length);
    return result;
}

namespace {

// A UTF-8 system code page holds every character, and takes neither flags nor a default.
bool codePageIsUtf8() {
    return GetACP() == CP_UTF8;
}

Text narrow(const std::wstring& text, BOOL* lossy) {
    const bool utf8 = codePageIsUtf8();
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* replacement = utf8 ? nullptr : "?";
    BOOL* const used = utf8 ? nullptr : lossy;
    const int length = WideCharToMultiByte(CP_ACP, flags, text.data(), int(text.size()), nullptr, 0,
                                           replacement, used);
    Text result(std::size_t(length > 0 ? length : 0), '\0');
    WideCharToMultiByte(CP_ACP, flags, text.data(), int(text.size()), result.data(), length,
                        replacement, nullptr);
    return result;
}

}  // namespace

std::optional<Text> narrowText(const std::wstring& text) {
    BOOL lossy = FALSE;
    Text result = narrow(text, &lossy);
    if (lossy || (result.empty() && !text.empty())) {
        return std::nullopt;
    }
    return result;
}

Text narrowTextForDisplay(const std::wstring& text) {
    BOOL lossy = FALSE;
    return narrow(text, &lossy);
}

}  // namespace crumvex::win32
