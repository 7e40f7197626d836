#pragma once
// The shell-folder settings of the suite's Wine prefix, which the driver shares with the program.

#include <windows.h>

#include <string>

namespace crumvex::e2e {

inline constexpr const char* userShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// Stores a value under HKCU\...\User Shell Folders with the type and the bytes given as they are
// (a text's terminating NUL is the caller's to include).
void setShellFolderValue(const std::string& name, DWORD type, const std::string& bytes);
void setShellFolderText(const std::string& name, const std::string& path);  // REG_SZ
void removeShellFolderValue(const std::string& name);
void removeShellFoldersKey();

}  // namespace crumvex::e2e
