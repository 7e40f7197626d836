#include "host_folders.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/win32_handles.h"
#include "wait.h"

namespace crumvex::e2e {

namespace {

std::string withSeparator(std::string path, char from, char to) {
    for (char& c : path) {
        c = c == from ? to : c;
    }
    return path;
}

}  // namespace

bool startHostProgram(const std::string& unixProgram, const std::string& arguments) {
    // Wine runs a Linux program that it is handed by its path on the drive of the host's root.
    std::string commandLine = "\"Z:" + withSeparator(unixProgram, '/', '\\') + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION created{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &created)) {
        return false;
    }
    CloseHandle(created.hThread);
    CloseHandle(created.hProcess);
    return true;
}

std::string hostPath(const std::string& windowsPath) {
    return withSeparator(windowsPath.substr(2), '\\', '/');  // the suite's folders lie on Z:
}

bool canCreateIn(const std::string& folder) {
    // A name of its own each time: one made just before the folder turned unwritable stays.
    static int probes = 0;
    const std::string probe = folder + "\\can-be-written-" + std::to_string(++probes);
    return bool(UniqueFile{CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_FLAG_DELETE_ON_CLOSE, nullptr)});
}

UnwritableFolder::UnwritableFolder(std::string folder) : folder_(std::move(folder)) {
    EXPECT_TRUE(startHostProgram("/usr/bin/chattr", "+i " + hostPath(folder_)));
    // Checked, not assumed: a test of an unwritable folder that can be written proves nothing.
    EXPECT_TRUE(waitUntil([this] { return !canCreateIn(folder_); }))
        << folder_ << " can still be written";
}

UnwritableFolder::~UnwritableFolder() {
    EXPECT_TRUE(startHostProgram("/usr/bin/chattr", "-i " + hostPath(folder_)));
    EXPECT_TRUE(waitUntil([this] { return canCreateIn(folder_); }))
        << folder_ << " stays unwritable";
}

}  // namespace crumvex::e2e
