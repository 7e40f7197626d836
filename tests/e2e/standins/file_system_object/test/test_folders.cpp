/*
 * Prepares and removes one test's files and settings. TestFolders makes a unique root and its
 * sandbox on construction. On destruction it resets the attributes of everything below the root,
 * then removes the tree with errors ignored. The helpers throw when a folder or file cannot be
 * made, so a test stops at its setup. ScopedEnvironmentVariable sets a variable for one scope and
 * puts back the value it found.
 */
#include "test_folders.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "common/win32_handles.h"
#include "environment.h"

namespace fso_standin_test {
namespace {

std::wstring uniqueTempFolder() {
    // The process id and a counter keep folders apart across processes and across tests in one
    // process, for example crumvex-fso-test-1234-0 and then -1.
    static std::atomic<unsigned> next{0};
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp) + L"crumvex-fso-test-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(next++);
}

}  // namespace

TestFolders::TestFolders() : root_(uniqueTempFolder()) {
    makeFolder(root_);
    makeFolder(sandbox());
}

TestFolders::~TestFolders() {
    // remove_all cannot delete read-only files, and does not follow links.
    std::error_code ignored;
    // With an error code, a missing root gives an empty iteration instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_, ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(root_, ignored);
}

void makeFolder(const std::wstring& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        throw std::runtime_error("cannot create folder " + utf8(path));
    }
}

void makeFile(const std::wstring& path, DWORD attributes) {
    const crumvex::UniqueFile file{
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr)};
    if (!file) {
        throw std::runtime_error("cannot create file " + utf8(path));
    }
    DWORD written = 0;
    // Six bytes are written, so no test file is empty.
    WriteFile(file.get(), "crumbs", 6, &written, nullptr);
}

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> readLines(const std::wstring& path) {
    std::vector<std::string> lines;
    // A missing file leaves the stream failed, the loop never runs, and the result is empty.
    std::ifstream file{std::filesystem::path(path)};
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const wchar_t* name,
                                                     const std::optional<std::wstring>& value)
    : name_(name), previous_(fso_standin::environmentVariable(name)) {
    // Passing null deletes the variable, which is how nullopt unsets it.
    SetEnvironmentVariableW(name_, value ? value->c_str() : nullptr);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    // Puts back the value found at construction, or deletes the variable if there was none.
    SetEnvironmentVariableW(name_, previous_ ? previous_->c_str() : nullptr);
}

}  // namespace fso_standin_test
