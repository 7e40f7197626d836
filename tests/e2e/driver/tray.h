#pragma once
// The program's notification-area icon, as the taskbar and the user see it.

#include <windows.h>

#include <optional>
#include <vector>

#include "program.h"

#include "wait.h"

namespace crumvex::e2e {

inline constexpr UINT trayCallback = WM_APP + 100;
inline constexpr UINT trayIconNumber = 100;

// Whether the taskbar holds an icon for the window and number: a modify succeeds only then.
bool trayIconPresent(HWND window);
// Removes the icon from the taskbar behind the program's back, as a restarted taskbar loses it.
bool forgetTrayIcon(HWND window);
// What the taskbar does when the user acts on the icon, with the pointer moved to x, y if the
// display lets it move; gives where the pointer is.
POINT notifyTrayIcon(HWND window, UINT mouseMessage, int x = 500, int y = 400);
// Clicks the display's own pointer at x, y (button 1 left, 3 right; 0 only moves it there), as a
// user would: the suite runner makes the click on the X display.
void clickOnScreen(int x, int y, int button);
// Where the taskbar shows the tray icons: the rectangle of Wine's taskbar window, if it shows.
std::optional<RECT> taskbarRect();
// The pop-up menu window of the process, once it shows.
std::optional<HWND> waitForPopUpMenu(DWORD processId, int timeoutMilliseconds = defaultTimeout);
// Moves down the menu `downs` times and chooses the item there.
void chooseMenuItem(HWND menu, int downs);
// Opens the tray menu with the right button and chooses the item `downs` steps down.
void chooseTrayMenuItem(RunningProgram& program, int downs);

// Pops up a menu of the captions ("-" a separator) in the driver's own process and gives the
// menu window's outer rectangle, so a menu of the program can be compared with it.
RECT measurePopUpMenu(const std::vector<const char*>& captions);
// The same, with what the screen shows of that menu, a pixel each, row by row.
std::vector<COLORREF> popUpMenuPixels(const std::vector<const char*>& captions);

// The positions of the items as the Down key reaches them.
inline constexpr int showWindowEntry = 1;
inline constexpr int hideWindowEntry = 2;
inline constexpr int checkUpdateEntry = 3;
inline constexpr int aboutEntry = 4;

}  // namespace crumvex::e2e
