// Folders, files and settings that one test prepares and takes away again.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "utf8.h"

namespace fso_standin_test {

using fso_standin::utf8;

// A fresh folder under %TEMP% for one test: the sandbox is root()\sandbox, and everything,
// read-only files included, is removed when the object goes.
class TestFolders {
  public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    const std::wstring& root() const { return root_; }
    std::wstring sandbox() const { return root_ + L"\\sandbox"; }
    std::wstring callLog() const { return root_ + L"\\calls.log"; }

  private:
    std::wstring root_;
};

void makeFolder(const std::wstring& path);
void makeFile(const std::wstring& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL);
bool exists(const std::wstring& path);

// The file's lines without their line feeds; nothing for a missing file.
std::vector<std::string> readLines(const std::wstring& path);

// Sets an environment variable of this process, which the in-process stand-in reads, for one
// scope; nothing unsets it. The old value comes back afterwards.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(const wchar_t* name, const std::optional<std::wstring>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    const wchar_t* name_;
    std::optional<std::wstring> previous_;
};

}  // namespace fso_standin_test
