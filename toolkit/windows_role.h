#pragma once
// The windows role of the toolkit: the program's life and its event loop, the work handed to the
// worker beside the windows, the windows and their controls, the notification-area icon and its
// menus, and the message box. Everything here belongs to the GUI thread; the work handed to the
// worker is given the files and automation roles only.

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

#include "toolkit/form.h"
#include "toolkit/text.h"

namespace crumvex {

enum class Loading { modeless, modal };

// Message-box style bits, as the platform defines them (the Win32 layer checks each).
namespace MessageBoxStyle {
inline constexpr unsigned ok = 0x0;
inline constexpr unsigned okCancel = 0x1;
inline constexpr unsigned iconExclamation = 0x30;
inline constexpr unsigned iconInformation = 0x40;
inline constexpr unsigned systemModal = 0x1000;
inline constexpr unsigned taskModal = 0x2000;
}  // namespace MessageBoxStyle

// Results of the message box: the number of the button chosen.
namespace MessageBoxResult {
inline constexpr int ok = 0;
inline constexpr int cancel = 1;
inline constexpr int abort = 2;
inline constexpr int retry = 3;
inline constexpr int ignore = 4;
inline constexpr int yes = 5;
inline constexpr int no = 6;
}  // namespace MessageBoxResult

class Windows {
  public:
    virtual ~Windows() = default;

    // --- Program life --------------------------------------------------------------------
    // The exit routine runs once, at shutdown or after a fatal runtime error.
    virtual void setExitRoutine(std::function<void()> routine) = 0;
    // Delivers events until the last program window has been destroyed.
    virtual void runEventLoop() = 0;
    // Shows an error box naming what failed, runs the exit routine and ends the process with
    // exit code -1. No window is destroyed. A text that names a folder is a Unicode text.
    [[noreturn]] virtual void fatalError(const Text& whatFailed) = 0;
    [[noreturn]] virtual void fatalError(const UnicodeText& whatFailed) = 0;

    // --- Work beside the windows ----------------------------------------------------------
    // Hands the work to the toolkit's worker thread, which has an apartment of its own for
    // automation objects, and returns at once: false, with nothing handed over, while earlier
    // work still runs. The work touches no window (files, folders, automation objects and
    // external functions only) and looks at its stop token between its steps. An exception in
    // it is the fatal runtime error. The toolkit waits for work still running before it shuts down.
    virtual bool startWork(std::function<void(std::stop_token)> work) = 0;
    // Asks the running work, if any, to stop at its next step.
    virtual void stopWork() = 0;

    // --- Windows ---------------------------------------------------------------------------
    // Builds the window and its controls from the form, raises created, then shows the window
    // if the form says visible. Modal: owned by the toolkit's hidden tool window, the other
    // top-level windows disabled until it closes, and a nested event loop until then; a window
    // of that form already open is only activated.
    virtual void loadWindow(const WindowForm& form, Loading how) = 0;
    // Marks the window; it is destroyed when the event loop next takes a turn.
    virtual void destroyWindow(WindowId window) = 0;
    virtual void setVisible(WindowId window, bool visible) = 0;

    // --- Control properties ----------------------------------------------------------------
    virtual int left(ControlId control) = 0;
    virtual void setLeft(ControlId control, int left) = 0;
    virtual int width(ControlId control) = 0;
    virtual bool disabled(ControlId control) = 0;
    virtual void setDisabled(ControlId control, bool disabled) = 0;
    // A control's text as one of the program's: a label's, a button's, the interval box's. A
    // character the program's code page cannot write reads as '?': a path box is read as a path.
    virtual Text text(ControlId control) = 0;
    virtual void setText(ControlId control, const Text& text) = 0;
    // A path box's text as the user wrote it, every character kept, and a path shown in it.
    virtual Path path(ControlId box) = 0;
    virtual void setPath(ControlId box, const Path& path) = 0;
    // Milliseconds; a negative value counts as 0, the current value changes nothing, another
    // restarts the countdown, 0 stops the timer.
    virtual void setPeriod(ControlId timer, int milliseconds) = 0;
    // The bytes of an image file; the picture box keeps its own copy.
    virtual void setPicture(ControlId pictureBox, ByteView imageFile) = 0;
    // Gives the control the keyboard focus; an edit box's text is selected, as when the Tab
    // key reaches it.
    virtual void focus(ControlId control) = 0;
    virtual bool hasFocus(ControlId control) = 0;

    // --- Notification area and menus -------------------------------------------------------
    // Sets, replaces or (empty bytes) removes the window's icon in the notification area.
    virtual void setTrayIcon(WindowId window, ByteView iconFile,
                             const std::optional<Text>& tooltip) = 0;
    // Pops up the items of one of the window's menus at the pointer plus 3, 3, unless a
    // coordinate is given; a chosen item raises its selected event after the menu closed.
    virtual void popUpMenu(WindowId window, MenuId menu, std::optional<int> x = std::nullopt,
                           std::optional<int> y = std::nullopt) = 0;

    // --- Messages --------------------------------------------------------------------------
    // Task-modal, without owner; gives the MessageBoxResult number, 0 when it cannot be shown.
    // Once it is closed, the window that was active is again, with its focus.
    virtual int messageBox(const Text& text, const Text& caption, unsigned style) = 0;
};

}  // namespace crumvex
