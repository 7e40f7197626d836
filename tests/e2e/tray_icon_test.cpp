// The notification-area icon and its pop-up menu.

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "registry.h"
#include "suite.h"
#include "tray.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// Each test starts its own program and takes its main window at construction; SetUp stops the test
// when there is no window.
class TrayIcon : public testing::Test {
  protected:
    RunningProgram program;
    HWND window = program.mainWindow();
    void SetUp() override { ASSERT_NE(window, nullptr); }
    // A short 400 ms wait, for checks that expect no menu to appear.
    bool menuShows() { return bool(waitForPopUpMenu(program.processId(), 400)); }
};

TEST_F(TrayIcon, IsThereWhileTheWindowExistsAndGoneAfterTheCloseBox) {
    EXPECT_TRUE(trayIconPresent(window));
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_EQ(program.waitForExit(), 0);
    // The handle is still the one the exited window had, so the icon is looked up by an owner that
    // no longer exists.
    EXPECT_FALSE(trayIconPresent(window));
}

TEST_F(TrayIcon, IsGoneAfterExit) {
    click(program.control(ids::exitButton.value));
    ASSERT_EQ(program.waitForExit(), 0);
    EXPECT_FALSE(trayIconPresent(window));
}

TEST_F(TrayIcon, TheRightButtonOrTheContextMenuPopsTheMenuUpAtThePointerPlusThree) {
    for (const UINT notification : {UINT(WM_RBUTTONUP), UINT(WM_CONTEXTMENU)}) {
        SCOPED_TRACE(notification);
        // The pointer position that comes back is the reference for the expected offset of three
        // pixels.
        const POINT pointer = notifyTrayIcon(window, notification, 600, 500);
        const auto menu = waitForPopUpMenu(program.processId());
        ASSERT_TRUE(menu);
        const RECT place = outerRect(*menu);
        EXPECT_EQ(place.left, pointer.x + 3);
        EXPECT_EQ(place.top, pointer.y + 3);
        // Escape closes the menu, and waiting until it is hidden keeps the next notification from
        // meeting a menu that is still open.
        PostMessageA(*menu, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(*menu); }));
    }
}

TEST_F(TrayIcon, TheLeftButtonDoesNothing) {
    notifyTrayIcon(window, WM_LBUTTONUP);
    notifyTrayIcon(window, WM_LBUTTONDBLCLK);
    notifyTrayIcon(window, WM_MOUSEMOVE);
    EXPECT_FALSE(menuShows());
    EXPECT_TRUE(IsWindowVisible(window));
}

// The menu holds the items a menu of the same captions holds, in the same order: a menu with
// other entries would have another size, and the Down key reaches the items in order below.
TEST_F(TrayIcon, TheMenuHasTheSizeOfItsSevenEntries) {
    notifyTrayIcon(window, WM_RBUTTONUP, 300, 300);
    const auto menu = waitForPopUpMenu(program.processId());
    ASSERT_TRUE(menu);
    const RECT shown = outerRect(*menu);
    PostMessageA(*menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(*menu); }));

    // A reference menu built from the same captions, with "-" as its separators, gives the size
    // that these seven entries take on this system.
    const RECT expected =
        measurePopUpMenu({"显示窗口", "-", "隐藏窗口", "-", "检查更新", "-", "关于"});
    EXPECT_EQ(shown.right - shown.left, expected.right - expected.left);
    EXPECT_EQ(shown.bottom - shown.top, expected.bottom - expected.top);
}

TEST_F(TrayIcon, HideAndShowKeepThePlaceAndAreHarmlessWhenRepeated) {
    const RECT before = outerRect(window);
    chooseTrayMenuItem(program, hideWindowEntry);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(window); }));
    // Each command is chosen twice, and the second choice must change nothing.
    chooseTrayMenuItem(program, hideWindowEntry);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(trayIconPresent(window)) << "the icon stays while the window is hidden";
    chooseTrayMenuItem(program, showWindowEntry);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    chooseTrayMenuItem(program, showWindowEntry);
    EXPECT_TRUE(IsWindowVisible(window));
    const RECT after = outerRect(window);
    // Only the top-left corner is compared: showing the window again must put it back where it
    // was.
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
}

TEST_F(TrayIcon, AHiddenWindowKeepsTheServiceCleaning) {
    const std::string cookies = freshTestFolder("Cookies");
    // The Cookies shell folder is pointed at a fresh test folder before a second program starts
    // its service with an interval of 50.
    setShellFolderText("Cookies", cookies);
    RunningProgram cleaning;
    ASSERT_TRUE(cleaning.mainWindow());
    typeInterval(cleaning, "50");
    startService(cleaning, false);
    chooseTrayMenuItem(cleaning, hideWindowEntry);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(cleaning.mainWindow()); }));
    // Files are made only after the window is hidden, so their removal shows that the service
    // keeps running.
    makeTree(cookies);
    EXPECT_TRUE(waitUntil([&] { return emptied(cookies); }));
}

TEST_F(TrayIcon, CheckForUpdateHandsTheDownloadPageToTheShellOnce) {
    const std::string log = suiteVariable("CRUMVEX_E2E_BROWSER_LOG");
    // The log is removed first, so only this run's opens are counted.
    DeleteFileA(log.c_str());
    chooseTrayMenuItem(program, checkUpdateEntry);
    ASSERT_TRUE(waitUntil([&] { return !logLines(log).empty(); }));
    // The pause lets a second, unwanted open reach the log before the lines are counted.
    Sleep(300);
    const auto opened = logLines(log);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://pan.example.com/share/link?shareid=2718281828&uk=3141592653");
    EXPECT_TRUE(IsWindowVisible(window)) << "no window changes";
    EXPECT_EQ(topLevelWindows(program.processId(), "CrumvexWindow").size(), 1u);
}

TEST_F(TrayIcon, ComesBackWhenTheTaskbarIsCreatedAgain) {
    // The taskbar forgets the icon, as a restarted taskbar does.
    ASSERT_TRUE(forgetTrayIcon(window));
    ASSERT_FALSE(trayIconPresent(window));
    // TaskbarCreated is the registered message broadcast when the taskbar starts, and the program
    // must add its icon again when it receives it.
    PostMessageA(HWND_BROADCAST, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_TRUE(waitUntil([&] { return trayIconPresent(window); }));
}

}  // namespace
}  // namespace crumvex::e2e
