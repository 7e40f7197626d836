// Not a test: scenes of the program that scripts/make-screenshots.sh saves as the pictures of
// the README. Run only through that script (CRUMVEX_E2E_PICTURES names the folder).

#include <gtest/gtest.h>

#include "about.h"
#include "ids/about_window.h"
#include "program.h"
#include "registry.h"
#include "screenshot.h"
#include "suite.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

std::string pictureFolder() {
    return suiteVariable("CRUMVEX_E2E_PICTURES");
}

// What a Chinese user's machine shows in the path boxes: a profile under C:\Users with a
// Chinese name, the shell folders where Windows 10 and 11 keep them, and the registry's settings
// as those write them.
const std::string profile = "C:\\Users\\张伟";

StartOptions onAChineseUsersMachine() {
    const std::string cookies = "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCookies";
    const std::string cache = "%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCache";
    setShellFolderValue("Cookies", REG_EXPAND_SZ, cookies + '\0');
    setShellFolderValue("Cache", REG_EXPAND_SZ, cache + '\0');
    for (const char* folder :
         {"\\AppData\\Local\\Microsoft\\Windows\\INetCookies",
          "\\AppData\\Local\\Microsoft\\Windows\\INetCache", "\\AppData\\Local\\Temp"}) {
        createFolder(profile + folder);
    }
    StartOptions options;
    options.environment["USERNAME"] = "张伟";
    options.environment["USERPROFILE"] = profile;
    options.environment["APPDATA"] = profile + "\\AppData\\Roaming";
    options.environment["LOCALAPPDATA"] = profile + "\\AppData\\Local";
    options.environment["TEMP"] = options.environment["TMP"] = profile + "\\AppData\\Local\\Temp";
    options.runDirectory = profile + "\\Downloads\\Crumvex";
    createFolder(options.runDirectory);
    return options;
}

// The main window, skinned or (with a skin file the kit refuses) in the standard look.
void pictureMainWindow(bool skinned, const std::string& name) {
    StartOptions options = onAChineseUsersMachine();
    if (!skinned) {
        writeFileBytes(options.runDirectory + "\\TalvoSkin", "no skin");
    }
    RunningProgram program(options);
    ASSERT_TRUE(program.mainWindow());
    Sleep(500);
    ASSERT_TRUE(saveWindowPicture(program.mainWindow(), pictureFolder() + "\\" + name));
}

TEST(PicturesForDocs, MainWindow) {
    pictureMainWindow(true, "main-window.bmp");
}

TEST(PicturesForDocs, MainWindowInTheStandardLook) {
    pictureMainWindow(false, "main-window-standard-look.bmp");
}

TEST(PicturesForDocs, AboutWindow) {
    answerWithPicture("online.gif", "image/gif");
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    Sleep(700);
    ASSERT_TRUE(saveWindowPicture(about, pictureFolder() + "\\about-window.bmp"));
}

// The tray menu opened from the icon in the taskbar, where the user finds the program while it
// works hidden: a real right click on the icon, at the taskbar's right end.
TEST(PicturesForDocs, TrayMenu) {
    RunningProgram program(onAChineseUsersMachine());
    const HWND window = program.mainWindow();
    ASSERT_TRUE(window);
    ShowWindow(window, SW_HIDE);  // as after "OK" on the start question
    std::optional<RECT> taskbar;
    ASSERT_TRUE(waitUntil([&] { return (taskbar = taskbarRect()).has_value(); }))
        << "Wine's taskbar does not show";
    const int iconSize = GetSystemMetrics(SM_CXSMICON);
    clickOnScreen(taskbar->right - 2 - iconSize / 2, (taskbar->top + taskbar->bottom) / 2, 3);
    const auto menu = waitForPopUpMenu(program.processId());
    ASSERT_TRUE(menu) << "no menu from a click on the tray icon";
    // The pointer rests on the taskbar, away from the icon's tooltip.
    clickOnScreen(taskbar->right - 120, (taskbar->top + taskbar->bottom) / 2, 0);
    Sleep(400);
    // From the menu down to the taskbar's corner.
    const RECT at = outerRect(*menu);
    const RECT shown{std::min(at.left - 24, taskbar->right - 320L), at.top - 24, taskbar->right,
                     taskbar->bottom};
    ASSERT_TRUE(saveScreenPicture(shown, pictureFolder() + "\\tray-menu.bmp"));
    PostMessageA(*menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace
}  // namespace crumvex::e2e
