#pragma once
// Reading and driving the windows of another process, as a user would: through the messages
// that standard controls understand.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "wait.h"

namespace crumvex::e2e {

// Visible or hidden top-level windows of a process (0: of any), optionally of one class and
// caption.
std::vector<HWND> topLevelWindows(DWORD processId, const char* className = nullptr,
                                  const char* caption = nullptr);
std::optional<HWND> findTopLevelWindow(DWORD processId, const char* className, const char* caption);
// The child window with the control id, at any depth.
HWND findControl(HWND window, int controlId);

std::string windowText(HWND window);
std::string className(HWND window);
// The outer rectangle within the parent's client area.
RECT placeInParent(HWND window);
RECT outerRect(HWND window);
LONG_PTR style(HWND window);
LONG_PTR extendedStyle(HWND window);

// Clicks a button without waiting for what it does (its handler may show a message box).
void click(HWND button);
// Types the text into the control, one character message per byte, each handled before the
// call returns.
void typeText(HWND control, const std::string& text);
// Puts the text on the clipboard and pastes it into the control; false when the control has not
// taken it in time.
bool pasteText(HWND control, const std::string& text, int timeoutMilliseconds = defaultTimeout);
// Gives the control the keyboard focus, as a press of the mouse button into it does.
void focus(HWND control);
// The control that has the keyboard focus in the thread of the window, and its active window.
HWND focusedWindow(HWND window);
HWND activeWindow(HWND window);
// A press of the key, as the keyboard sends it to the window that has the focus.
void pressKey(HWND window, UINT virtualKey);
// Waits until the window's thread takes messages again (it is not busy in a handler).
bool responsive(HWND window, int timeoutMilliseconds = defaultTimeout);

// The message box of a process with that caption, when it shows.
struct MessageBoxView {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;  // captions of its buttons
};
std::optional<MessageBoxView> waitForMessageBox(DWORD processId, const char* caption,
                                                int timeoutMilliseconds = defaultTimeout);
// Presses a message box button by its command id (IDOK, IDCANCEL, ...).
void pressMessageBoxButton(HWND messageBox, int commandId);

}  // namespace crumvex::e2e
