// The cleaning cycle end to end: the real program empties the folders of its path boxes through
// the file-system automation component, keeps the folders, and empties the recycle bin.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ids/main_window.h"
#include "about.h"
#include "folders.h"
#include "main_window.h"
#include "registry.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

class CleaningCycle : public testing::Test {
  protected:
    std::string cookies = freshTestFolder("Cookies");
    std::string cache = freshTestFolder("Cache");
    std::string callLog = suiteVariable("CRUMVEX_TEST_FSO_LOG");

    void SetUp() override {
        setShellFolderText("Cookies", cookies);
        setShellFolderValue("Cache", REG_EXPAND_SZ, cache + std::string(1, '\0'));
        makeTree(cookies);
        makeTree(cache);
    }
    // A started program whose temp folder is filled too; the window stays shown.
    void start(RunningProgram& program, const char* interval = "100") {
        ASSERT_TRUE(program.mainWindow());
        makeTree(program.temporaryDirectory());
        typeInterval(program, interval);
        startService(program, false);
    }
    std::size_t deletions() {
        const auto lines = logLines(callLog);
        return std::size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("Delete ");
        }));
    }
};

TEST_F(CleaningCycle, EmptiesTheThreeFoldersKeepsThemAndEmptiesTheRecycleBin) {
    putInRecycleBin("old-download.zip");
    putInRecycleBin("notes.txt");
    RunningProgram program;
    start(program);
    EXPECT_TRUE(waitUntil([&] {
        return emptied(cookies) && emptied(cache) && emptied(program.temporaryDirectory());
    }));
    EXPECT_TRUE(waitUntil([] { return recycleBinItems().empty(); }));
}

TEST_F(CleaningCycle, AFolderFilledAgainIsEmptiedAgainAtALaterCycle) {
    RunningProgram program;
    start(program);
    ASSERT_TRUE(waitUntil([&] { return emptied(cookies); }));
    makeTree(cookies);
    EXPECT_TRUE(waitUntil([&] { return emptied(cookies); }));
}

TEST_F(CleaningCycle, APathTypedIntoABoxIsEmptiedAtTheNextCycle) {
    RunningProgram program;
    start(program);
    ASSERT_TRUE(waitUntil([&] { return emptied(cache); }));
    const std::string typed = freshTestFolder("typed by the user");
    makeTree(typed);
    typePath(program, ids::cachePathBox.value, typed);
    EXPECT_TRUE(waitUntil([&] { return emptied(typed); }));
}

// A path typed a character at a time names, on its way, the folders above the one meant. A user
// who turns to another window half-way (another program, the window minimised, the About window)
// has not finished it: the cycles go on with the path the box had, and the folder above keeps
// what it holds. Tab takes the path.
TEST_F(CleaningCycle, APathIsTakenOnlyOnceTheUserHasConfirmedIt) {
    RunningProgram program;
    start(program);
    ASSERT_TRUE(waitUntil([&] { return emptied(cache); }));
    const std::string above = freshTestFolder("the user's data");
    const std::string meant = above + "\\browser cache";
    const std::string kept = above + "\\keep.txt";
    makeTree(meant);
    writeFileBytes(kept, "mine");
    typePathWithoutLeaving(program, ids::cachePathBox.value, above);
    // The temporary directory filled again twice and emptied each time: two cycles began
    // meanwhile. (Not the cookies folder: the About window's read keeps a file of the system's
    // web cache open there.)
    const auto twoCycles = [&] {
        for (int cycle = 0; cycle < 2; ++cycle) {
            makeTree(program.temporaryDirectory());
            ASSERT_TRUE(waitUntil([&] { return emptied(program.temporaryDirectory()); }));
        }
    };
    {
        SCOPED_TRACE("a window of another program in front");
        const std::unique_ptr<HWND__, decltype(&DestroyWindow)> other(
            CreateWindowExA(0, "STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                            nullptr, nullptr, nullptr, nullptr),
            &DestroyWindow);
        SetForegroundWindow(other.get());
        ASSERT_TRUE(waitUntil([&] { return GetForegroundWindow() == other.get(); }));
        twoCycles();
    }
    {
        SCOPED_TRACE("the window minimised");
        ShowWindow(program.mainWindow(), SW_MINIMIZE);
        ASSERT_TRUE(waitUntil([&] { return IsIconic(program.mainWindow()) != FALSE; }));
        twoCycles();
        ShowWindow(program.mainWindow(), SW_RESTORE);
    }
    {
        SCOPED_TRACE("the About window");
        const HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        twoCycles();
        PostMessageA(about, WM_CLOSE, 0, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    }
    EXPECT_EQ(readFileBytes(kept), "mine");
    for (const std::string& line : logLines(callLog)) {
        EXPECT_FALSE(line.starts_with("Delete " + above)) << line;
    }
    makeTree(cache);
    EXPECT_TRUE(waitUntil([&] { return emptied(cache); })) << "the box's path before the user came";

    typePath(program, ids::cachePathBox.value, meant);
    EXPECT_TRUE(waitUntil([&] { return emptied(meant); }));
    EXPECT_EQ(readFileBytes(kept), "mine");
}

// The box the user sits in is cleaned at every cycle, at the path it has.
TEST_F(CleaningCycle, TheBoxTheUserIsInIsCleanedAtEveryCycle) {
    RunningProgram program;
    start(program);
    focus(program.control(ids::cookiesPathBox.value));
    for (int cycle = 0; cycle < 3; ++cycle) {
        makeTree(cookies);
        EXPECT_TRUE(waitUntil([&] { return emptied(cookies); })) << cycle;
    }
    EXPECT_EQ(focusedWindow(program.mainWindow()), program.control(ids::cookiesPathBox.value));
}

TEST_F(CleaningCycle, ABoxWithItsFailureTextOrNothingDeletesNothingWhileTheOthersWork) {
    removeShellFolderValue("Cookies");
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    const std::string failureText = windowText(program.control(ids::cookiesPathBox.value));
    ASSERT_EQ(failureText, "未能成功检测到系统Cookies目录...");
    typePath(program, ids::cachePathBox.value, "");
    start(program);
    EXPECT_TRUE(waitUntil([&] { return emptied(program.temporaryDirectory()); }));
    const std::size_t before = deletions();
    Sleep(400);
    EXPECT_FALSE(emptied(cookies)) << "the Cookies box names no folder";
    EXPECT_FALSE(emptied(cache)) << "the emptied Cache box names no folder";
    makeTree(program.temporaryDirectory());
    EXPECT_TRUE(waitUntil([&] { return emptied(program.temporaryDirectory()); }))
        << "the temporary-directory slot still works";
    // The stand-in writes its line once the folder is gone: wait for it.
    EXPECT_TRUE(waitUntil([&] { return deletions() > before; }));
}

// A Chinese path expanded from the registry names the folder itself, not its parent: after
// several cycles the folder is empty while its parent and the file beside it are still there.
TEST_F(CleaningCycle, AChineseExpandablePathEmptiesTheFolderItNamesAndNothingAboveIt) {
    const std::string parent = freshTestFolder("sb") + "\\测试";
    const std::string named = parent + "\\缓存";
    const std::string sibling = parent + "\\与缓存无关的文件.txt";
    makeTree(named);
    writeFileBytes(sibling, "keep me");
    setShellFolderValue("Cache", REG_EXPAND_SZ, named + std::string(1, '\0'));
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    EXPECT_EQ(windowText(program.control(ids::cachePathBox.value)), named);
    typeInterval(program, "100");
    startService(program, false);
    ASSERT_TRUE(waitUntil([&] { return emptied(named); }));
    for (int cycle = 0; cycle < 3; ++cycle) {
        makeTree(named);
        ASSERT_TRUE(waitUntil([&] { return emptied(named); }));
    }
    EXPECT_TRUE(exists(parent));
    EXPECT_EQ(readFileBytes(sibling), "keep me");
}

// Programs go on writing to their temporary directory while the service cleans it: the folder
// is never taken from under them.
TEST_F(CleaningCycle, AProgramWritingToItsTemporaryDirectoryAlwaysFindsIt) {
    RunningProgram program;
    start(program, "10");
    const std::string temp = program.temporaryDirectory();
    int written = 0;
    for (int file = 0; file < 300; ++file) {
        const std::string path = temp + "\\download-" + std::to_string(file) + ".part";
        const HANDLE made = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE) << "the folder was gone at file " << file;
        CloseHandle(made);
        ++written;
        Sleep(5);
    }
    EXPECT_EQ(written, 300);
    EXPECT_TRUE(waitUntil([&] { return emptied(temp); }));
}

}  // namespace
}  // namespace crumvex::e2e
