// File names as the program meets them: Chinese names that Linux and the program see alike, a
// run directory deeper than 260 bytes, folders and files named in any script (the system's code
// page never stands between a name and the program) and trees past the old path limit.

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "program.h"
#include "registry.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"
#include "wide_files.h"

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

// A small tree of files under the folder, as the tests of names make it.
void makeTreeAt(const std::wstring& folder) {
    createFoldersAt(folder + L"\\sub\\deeper");
    writeFileAt(folder + L"\\index.dat", "cookie");
    writeFileAt(folder + L"\\sub\\deeper\\page.html", "<html></html>");
}

// Replaces a path box's text with the path, typed a character at a time or pasted, and leaves
// the box with Tab, as a user does.
void enterPath(RunningProgram& program, int pathBox, const std::wstring& path, bool pasted) {
    const HWND box = program.control(pathBox);
    focus(box);
    SendMessageW(box, EM_SETSEL, 0, -1);
    if (pasted) {
        ASSERT_TRUE(pasteWideText(box, path));
    } else {
        typeWideText(box, path);
    }
    pressKey(box, VK_TAB);
}

// Started from folders whose names the system's code page cannot write (Hangul, a Thai letter,
// an emoji), the program writes its skin files there, shows its window and ends as usual.
TEST(FileNames, TheProgramRunsFromAFolderNamedInAnyScript) {
    const std::wstring parent = wide(freshTestFolder("parents"));
    const std::wstring names[] = {L"下载的程序", L"다운로드", L"程序\x0E01", L"\U0001F600 tools"};
    for (const std::wstring& name : names) {
        SCOPED_TRACE(utf8(name));
        StartOptions options;
        options.wideRunDirectory = parent + L"\\" + name;
        RunningProgram program(options);
        const HWND window = program.mainWindow();
        ASSERT_TRUE(window);
        EXPECT_TRUE(existsAt(options.wideRunDirectory + L"\\TalvoSkin"));
        EXPECT_TRUE(existsAt(options.wideRunDirectory + L"\\Skin.dll"));
        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.waitForExit(), 0);
        EXPECT_FALSE(existsAt(options.wideRunDirectory + L"\\TalvoSkin"));
    }
}

// Folders named with letters that a code page turns into look-alikes (Ð into D, â into a, ² into
// 2), by every road a path comes: the registry's text and expandable text, TEMP, typed and
// pasted. The folder named is emptied; the look-alike beside it is never touched.
TEST(FileNames, AFolderIsCleanedByItsOwnNameNeverByALookAlike) {
    const std::wstring base = wide(freshTestFolder("names"));
    struct Named {
        std::wstring folder;
        std::wstring lookAlike;
    };
    const Named cache{base + L"\\Ðecoy", base + L"\\Decoy"};
    const Named cookies{base + L"\\câche", base + L"\\cache"};
    const Named temp{base + L"\\Ýpsilon", base + L"\\Ypsilon"};
    const Named typed{base + L"\\x²", base + L"\\x2"};
    const Named pasted{base + L"\\ªb þ", base + L"\\ab p"};
    for (const Named* named : {&cache, &cookies, &temp, &typed, &pasted}) {
        makeTreeAt(named->folder);
        makeTreeAt(named->lookAlike);
    }
    removeShellFoldersKey();
    setShellFolderTextAt("Cache", cache.folder, REG_SZ);
    setShellFolderTextAt("Cookies", L"%NAMES%\\câche", REG_EXPAND_SZ);
    StartOptions options;
    options.wideEnvironment = {{"NAMES", base}, {"TEMP", temp.folder}, {"TMP", temp.folder}};
    RunningProgram program(options);
    ASSERT_TRUE(program.mainWindow());
    EXPECT_EQ(windowTextOf(program.control(ids::cachePathBox.value)), cache.folder);
    EXPECT_EQ(windowTextOf(program.control(ids::cookiesPathBox.value)), cookies.folder);
    EXPECT_EQ(windowTextOf(program.control(ids::tempPathBox.value)), temp.folder + L"\\");
    typeInterval(program, "100");
    startService(program, false);
    EXPECT_TRUE(waitUntil([&] {
        return emptiedAt(cache.folder) && emptiedAt(cookies.folder) && emptiedAt(temp.folder);
    }));

    enterPath(program, ids::cachePathBox.value, typed.folder, false);
    enterPath(program, ids::cookiesPathBox.value, pasted.folder, true);
    EXPECT_EQ(windowTextOf(program.control(ids::cachePathBox.value)), typed.folder);
    EXPECT_EQ(windowTextOf(program.control(ids::cookiesPathBox.value)), pasted.folder);
    EXPECT_TRUE(waitUntil([&] { return emptiedAt(typed.folder) && emptiedAt(pasted.folder); }));
    for (const Named* named : {&cache, &cookies, &temp, &typed, &pasted}) {
        EXPECT_TRUE(existsAt(named->lookAlike + L"\\index.dat")) << utf8(named->lookAlike);
        EXPECT_TRUE(existsAt(named->lookAlike + L"\\sub\\deeper\\page.html"))
            << utf8(named->lookAlike);
    }
}

// The temporary directory holding files and folders named in several scripts, and trees whose
// paths run far past the old limit of 260 characters: all of it goes, the folder stays.
TEST(FileNames, EntriesOfAnyNameAndAnyDepthAreDeleted) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    const std::wstring temp = wide(program.temporaryDirectory());
    for (const wchar_t* name :
         {L"한국어 파일.txt", L"\U0001F600.txt", L"中文文件.txt", L"ไทย.txt", L"x² ª.txt"}) {
        writeFileAt(temp + L"\\" + name, "crumb");
    }
    makeTreeAt(temp + L"\\폴더 \U0001F4C1");
    // 20 levels of 12-character names pass 260 characters; 50 pass 600.
    for (const int levels : {20, 50}) {
        std::wstring deep = temp + L"\\deep" + std::to_wstring(levels);
        for (int level = 0; level < levels; ++level) {
            wchar_t name[16];
            swprintf(name, 16, L"\\level-%05d", level);
            deep += name;
        }
        createFoldersAt(deep);
        writeFileAt(deep + L"\\crumb.txt", "crumb");
        ASSERT_GT(deep.size(), std::size_t(levels * 12));
    }
    typeInterval(program, "100");
    startService(program, false);
    EXPECT_TRUE(waitUntil([&] { return emptiedAt(temp); }));
}

}  // namespace
}  // namespace crumvex::e2e
