/*
 * Drives the program's notification-area icon and the pop-up menus from the driver. The icon is
 * addressed by the program's window and trayIconNumber. Clicks on it are imitated by posting
 * trayCallback messages, while real clicks go through request files that the suite answers. Pop-up
 * menus are found as visible top-level windows of class #32768 in a process. measurePopUpMenu
 * shows a menu of the driver's own and, from a timer, records its rectangle and pixels in
 * file-level state before closing it.
 */
#include "tray.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include "common/win32_handles.h"
#include "suite.h"
#include "screenshot.h"
#include "ui.h"
#include "wait.h"
#include "wide_files.h"

namespace crumvex::e2e {

namespace {

// Asks the taskbar about, or acts on, the program's icon: it is known by window and number.
bool onTrayIcon(DWORD action, HWND window) {
    NOTIFYICONDATAA data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = trayIconNumber;
    // Only the window and the number are filled in, so NIM_MODIFY changes nothing and succeeds
    // only when such an icon exists.
    return Shell_NotifyIconA(action, &data) != FALSE;
}

// Filled by the timer callback while TrackPopupMenu runs and read after it returns, so only one
// measurement can be in progress at a time.
RECT measured{};
std::vector<COLORREF> shownPixels;

void CALLBACK measureShownMenu(HWND, UINT, UINT_PTR, DWORD) {
    // Runs from the menu's own message loop; the menu belongs to this process.
    for (HWND candidate : topLevelWindows(GetCurrentProcessId(), "#32768")) {
        if (IsWindowVisible(candidate)) {
            measured = outerRect(candidate);
            UpdateWindow(candidate);  // painted whole before it is looked at
            shownPixels = ownWindowPixels(candidate);
            // Closing the menu makes TrackPopupMenu return, which ends the measurement.
            EndMenu();
        }
    }
}

}  // namespace

bool trayIconPresent(HWND window) {
    return onTrayIcon(NIM_MODIFY, window);
}

bool forgetTrayIcon(HWND window) {
    return onTrayIcon(NIM_DELETE, window);
}

POINT notifyTrayIcon(HWND window, UINT mouseMessage, int x, int y) {
    SetCursorPos(x, y);
    // Wine may refuse to move the display's pointer, and past a short while every process reads
    // the pointer from the display: so the place that counts is where the pointer is then.
    Sleep(150);
    POINT pointer{};
    GetCursorPos(&pointer);
    // Carries the icon number in wParam and the mouse message in lParam.
    PostMessageA(window, trayCallback, trayIconNumber, LPARAM(mouseMessage));
    return pointer;
}

void clickOnScreen(int x, int y, int button) {
    static int requests = 0;
    // Each request gets a new number, so an answer to an earlier click is never taken for this
    // one.
    const std::string name =
        suiteVariable("CRUMVEX_E2E_POINTER_REQUESTS") + "\\" + std::to_string(++requests);
    writeFileBytes(name + ".tmp",
                   std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(button));
    // Written under a temporary name and then renamed, so the reader only ever sees a complete
    // request.
    MoveFileExA((name + ".tmp").c_str(), (name + ".click").c_str(), MOVEFILE_REPLACE_EXISTING);
    // When no answer comes, ASSERT_TRUE fails the test and returns from this function.
    ASSERT_TRUE(waitUntil([&] { return exists(name + ".done"); }))
        << "the suite's pointer did not answer";
}

std::optional<RECT> taskbarRect() {
    const HWND taskbar = FindWindowA("Shell_TrayWnd", nullptr);
    if (!taskbar || !IsWindowVisible(taskbar)) {
        return std::nullopt;
    }
    return outerRect(taskbar);
}

std::optional<HWND> waitForPopUpMenu(DWORD processId, int timeoutMilliseconds) {
    std::optional<HWND> menu;
    waitUntil(
        [&] {
            for (HWND candidate : topLevelWindows(processId, "#32768")) {
                if (IsWindowVisible(candidate)) {
                    menu = candidate;
                    return true;
                }
            }
            return false;
        },
        timeoutMilliseconds);
    return menu;
}

void chooseMenuItem(HWND menu, int downs) {
    for (int i = 0; i < downs; ++i) {
        // Each Down moves the highlight one item and Return chooses the highlighted one; they are
        // posted, so the menu's thread handles them in order.
        PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
    }
    PostMessageA(menu, WM_KEYDOWN, VK_RETURN, 0);
}

void chooseTrayMenuItem(RunningProgram& program, int downs) {
    notifyTrayIcon(program.mainWindow(), WM_RBUTTONUP);
    const auto menu = waitForPopUpMenu(program.processId());
    ASSERT_TRUE(menu) << "the tray menu did not pop up";
    chooseMenuItem(*menu, downs);
    // Waits until the menu has closed, so a later call does not find this menu again.
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(*menu); }));
}

RECT measurePopUpMenu(const std::vector<const char*>& captions) {
    const UniqueMenu menu(CreatePopupMenu());
    UINT command = 1;
    // Captions are copied into strings so they compare by text. "-" adds a separator, and the
    // other captions get commands numbered from 1.
    for (const std::string caption : captions) {
        if (caption == "-") {
            AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu.get(), MF_STRING, command++, wide(caption).c_str());
        }
    }
    // TrackPopupMenu needs an owner window; this hidden one serves only the measurement.
    const UniqueWindow owner(
        CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
    measured = {};
    // The 200 ms timer fires inside TrackPopupMenu's message loop, and the call returns once the
    // callback has closed the menu.
    const UINT_PTR timer = SetTimer(nullptr, 0, 200, measureShownMenu);
    TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON | TPM_RETURNCMD, 300, 300, 0, owner.get(), nullptr);
    KillTimer(nullptr, timer);
    return measured;
}

std::vector<COLORREF> popUpMenuPixels(const std::vector<const char*>& captions) {
    // The pixels come from the same file-level state that the measurement fills.
    measurePopUpMenu(captions);
    return shownPixels;
}

}  // namespace crumvex::e2e
