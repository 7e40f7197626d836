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

void showTypicalFolders() {
    setShellFolderValue(
        "Cookies", REG_EXPAND_SZ,
        std::string("%USERPROFILE%\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", 58) + '\0');
    setShellFolderValue(
        "Cache", REG_EXPAND_SZ,
        std::string("%USERPROFILE%\\AppData\\Local\\Microsoft\\Windows\\INetCache", 57) + '\0');
}

// The main window, skinned or (with a skin file the kit refuses) in the standard look.
void pictureMainWindow(bool skinned, const std::string& name) {
    showTypicalFolders();
    StartOptions options;
    options.environment["TEMP"] = options.environment["TMP"] = "C:\\users\\user\\Temp";
    options.runDirectory = freshTestFolder("program");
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

// The tray menu open over the taskbar, where the user finds the program while it works hidden.
TEST(PicturesForDocs, TrayMenu) {
    RunningProgram program;
    const HWND window = program.mainWindow();
    ASSERT_TRUE(window);
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    notifyTrayIcon(window, WM_RBUTTONUP, width - 60, height - 12);
    const auto menu = waitForPopUpMenu(program.processId());
    ASSERT_TRUE(menu);
    Sleep(400);
    // From the menu, wherever the platform put it, down to the taskbar's corner.
    const RECT at = outerRect(*menu);
    const RECT shown{std::min(at.left - 24, width - 320L), std::min(at.top - 24, height - 200L),
                     width, height};
    ASSERT_TRUE(saveScreenPicture(shown, pictureFolder() + "\\tray-menu.bmp"));
    PostMessageA(*menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

}  // namespace
}  // namespace crumvex::e2e
