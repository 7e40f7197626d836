// File names as the program meets them: Chinese names that Linux and the program see alike,
// a run directory deeper than the platform's old 260-character limit, and one whose name the
// system code page cannot write.

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "program.h"
#include "registry.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// Where a Windows path lies on Linux, as Wine writes it there.
std::string unixFileName(const std::string& path) {
    using UnixFileName = char*(__cdecl*)(const wchar_t*);
    const auto function = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    wchar_t wide[4096] = {};
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, 4096);
    char* found = function ? function(wide) : nullptr;
    const std::string result = found ? found : "";
    HeapFree(GetProcessHeap(), 0, found);
    return result;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..") {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

TEST(FileNames, ChineseNamesMeanTheSameToLinuxAndToTheProgram) {
    // The suite runner made this folder from Linux, named in UTF-8.
    const std::string linuxFolder = suiteFolder() + "\\linux";
    ASSERT_EQ(namesIn(linuxFolder), std::vector<std::string>{"来自Linux的文件夹"});

    // The program finds it by that name, shows it and deletes it.
    const std::string cookies = linuxFolder + "\\来自Linux的文件夹";
    makeTree(cookies);
    removeShellFoldersKey();
    setShellFolderValue("Cookies", REG_EXPAND_SZ, cookies + std::string(1, '\0'));
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    EXPECT_EQ(windowText(program.control(ids::cookiesPathBox.value)), cookies);
    typeInterval(program, "100");
    startService(program, false);
    EXPECT_TRUE(waitUntil([&] { return emptied(cookies); }));

    // And back: a name made here is UTF-8 on Linux.
    const std::string made = freshTestFolder("back") + "\\回到Linux的文件夹";
    createFolder(made);
    ASSERT_TRUE(exists(made));
    const std::string onLinux = unixFileName(made);
    EXPECT_TRUE(
        onLinux.ends_with("/\xE5\x9B\x9E\xE5\x88\xB0Linux\xE7\x9A\x84\xE6\x96\x87\xE4\xBB\xB6"
                          "\xE5\xA4\xB9"))
        << onLinux;
}

TEST(FileNames, ARunDirectoryDeeperThan260BytesGetsTheSkinFilesItself) {
    std::string runDirectory = freshTestFolder("deep");
    while (runDirectory.size() <= 300) {
        runDirectory += "\\一层又一层的文件夹";
    }
    StartOptions options;
    options.runDirectory = runDirectory;
    RunningProgram program(options);
    ASSERT_TRUE(program.mainWindow());
    EXPECT_TRUE(exists(runDirectory + "\\TalvoSkin"));
    EXPECT_TRUE(exists(runDirectory + "\\Skin.dll"));
    const std::string parent = runDirectory.substr(0, runDirectory.rfind('\\'));
    EXPECT_FALSE(exists(parent + "\\TalvoSkin"));
    EXPECT_FALSE(exists(parent + "\\Skin.dll"));
}

TEST(FileNames, ARunDirectoryTheCodePageCannotNameIsAClearFatalError) {
    // "程序ก" ends in a Thai letter, which GBK does not have.
    wchar_t parentFolder[4096] = {};
    MultiByteToWideChar(CP_ACP, 0, freshTestFolder("parent").c_str(), -1, parentFolder, 4096);
    const std::wstring folder = std::wstring(parentFolder) + L"\\\x7A0B\x5E8F\x0E01";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\crumvex.exe";
    wchar_t source[4096] = {};
    MultiByteToWideChar(CP_ACP, 0, programFile().c_str(), -1, source, 4096);
    ASSERT_TRUE(CopyFileW(source, file.c_str(), FALSE));

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + file + L"\"";
    ASSERT_TRUE(CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &started));
    CloseHandle(started.hThread);
    const auto box = waitForMessageBox(started.dwProcessId, "运行时错误");
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("程序?"), std::string::npos) << "names the folder: " << box->text;
    pressMessageBoxButton(box->window, IDOK);
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 20000), WAIT_OBJECT_0);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    EXPECT_EQ(int(code), -1);
    EXPECT_EQ(GetFileAttributesW((folder + L"\\Skin.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    const std::wstring parent = folder.substr(0, folder.rfind(L'\\'));
    EXPECT_EQ(GetFileAttributesW((parent + L"\\Skin.dll").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace crumvex::e2e
