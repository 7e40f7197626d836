/*
 * Gives the driver its settings from the environment the suite runner sets, per-test folders under
 * the suite root, and file helpers that take narrow GBK paths. A missing setting ends the process
 * at once, so every caller gets a non-empty value. Writing a file creates its missing parent
 * folders first. Reading takes the whole file in chunks. separatorsOf keeps the second byte of a
 * two-byte character from being taken for a backslash.
 */
#include "suite.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "common/win32_handles.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace crumvex::e2e {

std::string suiteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        ADD_FAILURE() << name << " is not set: run the end-to-end tests through run-suite.sh";
        // Aborting stops every later test as well, since none of them can run without the setting.
        std::abort();
    }
    return value;
}

std::string suiteFolder() {
    return suiteVariable("CRUMVEX_E2E_ROOT");
}
std::string programFile() {
    return suiteVariable("CRUMVEX_E2E_PROGRAM");
}

std::string probeFile(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    // The driver's own executable path with its file name replaced, so probes are looked up in the
    // driver's folder.
    return std::filesystem::path(path).replace_filename(name).string();
}

std::string builtSkinFile() {
    return suiteVariable("CRUMVEX_E2E_BUILD") + "\\skinkit\\TalvoSkin";
}

std::string builtSkinLibrary() {
    return suiteVariable("CRUMVEX_E2E_BUILD") + "\\skinkit\\skin.dll";
}

std::string freshTestFolder(const std::string& purpose) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised test names hold slashes, which would otherwise nest folders or make invalid
    // paths.
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') {
            c = '_';
        }
    }
    // The serial counts across the whole run, so a second call, or a repeated test, gets a new
    // folder: tests/Box.Paste.3/input, then tests/Box.Paste.4/input.
    static int serial = 0;
    const auto folder = std::filesystem::path(suiteFolder()) / "tests" /
                        (name + "." + std::to_string(++serial)) / purpose;
    // Removes anything left from an earlier run before creating the folder, so it starts empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

namespace {

// Where each backslash of a GBK path stands that is a character of its own: the second byte
// of a two-byte character may have its code.
std::vector<std::size_t> separatorsOf(const std::string& path) {
    std::vector<std::size_t> separators;
    for (std::size_t at = 0; at < path.size(); ++at) {
        // A byte of 0x80 or above starts a two-byte character, so the next byte is skipped
        // whatever its value.
        if (static_cast<unsigned char>(path[at]) >= 0x80) {
            ++at;
        } else if (path[at] == '\\') {
            separators.push_back(at);
        }
    }
    return separators;
}

}  // namespace

// Paths are GBK texts like the program's own, so the driver makes and reads its files through
// the platform's narrow functions.
void createFolder(const std::string& path) {
    for (const std::size_t separator : separatorsOf(path)) {
        // CreateDirectoryA makes one level at a time, so each ancestor is created in turn,
        // outermost first. Those that exist already stay as they are.
        CreateDirectoryA(path.substr(0, separator).c_str(), nullptr);
    }
    CreateDirectoryA(path.c_str(), nullptr);
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    const auto separators = separatorsOf(path);
    if (!separators.empty()) {
        // Only the parent is made, because the part after the last backslash is the file itself.
        createFolder(path.substr(0, separators.back()));
    }
    // CREATE_ALWAYS truncates an existing file, and no other opener may share it while it is
    // written.
    const UniqueFile file{CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file) {
        ADD_FAILURE() << "cannot write " << path;
        return;
    }
    DWORD written = 0;
    WriteFile(file.get(), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

std::string readFileBytes(const std::string& path) {
    // Every kind of sharing is allowed, so a file the program holds open can still be read. A
    // missing file reads as empty, the same as an empty one.
    const UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return {};
    }
    std::string bytes;
    char chunk[65536];
    DWORD read = 0;
    // Stops at the end of the file, where ReadFile succeeds with zero bytes, or at a read error,
    // keeping what was read before.
    while (ReadFile(file.get(), chunk, sizeof(chunk), &read, nullptr) && read > 0) {
        bytes.append(chunk, read);
    }
    return bytes;
}

bool exists(const std::string& path) {
    // True for folders as well as files.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace crumvex::e2e
