#pragma once
// Files, folders, registry values and window texts named in any script: the driver's texts are
// GBK, like the program's, and these helpers take and give the platform's wide texts instead,
// for names that GBK cannot write and for paths longer than the old limit of 260 characters.

#include <windows.h>

#include <string>
#include <string_view>

namespace crumvex::e2e {

// A text of the driver's (GBK, whatever the system's code page) as a wide text.
std::wstring wide(std::string_view gbk);
// A wide text as UTF-8, for the messages of failed checks.
std::string utf8(std::wstring_view text);

// The Linux path of a Windows path, as Wine maps it (UTF-8).
std::string unixPathOf(const std::wstring& windowsPath);

// The path with the long-path prefix, so that any length goes.
std::wstring longPath(const std::wstring& path);
// Makes the folder and every folder above it that is missing.
void createFoldersAt(const std::wstring& path);
void writeFileAt(const std::wstring& path, std::string_view bytes);
bool existsAt(const std::wstring& path);
// True when the folder is there and holds nothing.
bool emptiedAt(const std::wstring& path);

// A value under HKCU\...\User Shell Folders, as a text of the type (REG_SZ or REG_EXPAND_SZ).
void setShellFolderTextAt(const std::string& name, const std::wstring& path, DWORD type = REG_SZ);

// The text of a window of another process as it holds it.
std::wstring windowTextOf(HWND window);
// Types the text into the control, one character message each, as the keyboard sends them.
void typeWideText(HWND control, std::wstring_view text);
// Puts the text on the clipboard as Unicode and pastes it into the control.
bool pasteWideText(HWND control, const std::wstring& text);

}  // namespace crumvex::e2e
