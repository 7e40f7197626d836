#pragma once
// A stand-in for the toolkit's windows role that keeps the state of windows and controls in
// memory, runs the work handed to the worker at once (or when the test says), and records every
// operation in order. Tests raise events on it as the event loop would.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "recording_log.h"
#include "toolkit/windows_role.h"

namespace crumvex::testing {

class RecordingWindows : public virtual Windows, public virtual RecordingLog {
  public:
    RecordingWindows() = default;
    ~RecordingWindows() override;
    RecordingWindows(const RecordingWindows&) = delete;
    RecordingWindows& operator=(const RecordingWindows&) = delete;

    // --- What the user answers -------------------------------------------------------------
    std::deque<int> messageBoxAnswers;  // empty: OK
    // The control with the keyboard focus: the last one focused, or set by the test.
    ControlId focused;

    // --- Windows and controls as they are now --------------------------------------------
    bool windowOpen(WindowId window) const;
    bool windowVisible(WindowId window) const;
    bool windowEnabled(WindowId window) const;
    int period(ControlId timer) const;
    std::optional<Text> trayTooltip(WindowId window) const;  // none: no icon
    const WindowForm& form(WindowId window) const;
    std::size_t pictureBytes(ControlId pictureBox) const;
    // A picture the box shows, of that many bytes, that came by another way than setPicture.
    void setPictureBytes(ControlId pictureBox, std::size_t bytes);
    // The control as the log names it: its name in the code, or its number when not loaded.
    std::string describe(ControlId id) const;

    // --- Work beside the windows -----------------------------------------------------------
    // Work handed over runs at once, unless the test holds it: then it waits for runHeldWork,
    // and other work is refused until it has run.
    bool holdWork = false;
    bool workHeld() const { return static_cast<bool>(heldWork_); }
    void runHeldWork();

    // --- Events, raised as the event loop would --------------------------------------------
    // The user moves the keyboard focus to a control (a click into it, or Tab): a box it leaves
    // for another control of its window has its text confirmed, as on the platform.
    void userFocus(ControlId control);
    // Enter in an edit box: its text is confirmed.
    void pressEnter(ControlId box);
    // A button's click, which does nothing while the button is disabled. The mouse moves the
    // focus to it first (userFocus); a click made from the keyboard elsewhere does not.
    void click(ControlId button);
    void tick(ControlId timer);
    void select(MenuId item);
    void clickTrayIcon(WindowId window, TrayClick click);
    void pressLeftButton(ControlId control);
    void closeWindow(WindowId window);  // the close box
    // What the event loop does with the destroy requests of destroyWindow.
    void processDestroyRequests();
    // Runs inside runEventLoop: the test drives the program from here.
    std::function<void()> whileRunning;
    // What the toolkit does after the start routine has returned: the exit routine runs once.
    void shutdown();
    // Runs while a modal window is open, before loadWindow returns: the test drives the
    // modal window from here; the window is closed when it returns.
    std::function<void()> whileModal;

    // --- Windows ---------------------------------------------------------------------------
    void setExitRoutine(std::function<void()> routine) override;
    void runEventLoop() override;
    [[noreturn]] void fatalError(const Text& whatFailed) override;
    [[noreturn]] void fatalError(const UnicodeText& whatFailed) override;
    bool startWork(std::function<void(std::stop_token)> work) override;
    void stopWork() override;
    void loadWindow(const WindowForm& form, Loading how) override;
    void destroyWindow(WindowId window) override;
    void setVisible(WindowId window, bool visible) override;
    int left(ControlId control) override;
    void setLeft(ControlId control, int left) override;
    int width(ControlId control) override;
    bool disabled(ControlId control) override;
    void setDisabled(ControlId control, bool disabled) override;
    Text text(ControlId control) override;
    void setText(ControlId control, const Text& text) override;
    Path path(ControlId box) override;
    void setPath(ControlId box, const Path& path) override;
    void setPeriod(ControlId timer, int milliseconds) override;
    void setPicture(ControlId pictureBox, ByteView imageFile) override;
    void focus(ControlId control) override;
    bool hasFocus(ControlId control) override;
    void setTrayIcon(WindowId window, ByteView iconFile,
                     const std::optional<Text>& tooltip) override;
    void popUpMenu(WindowId window, MenuId menu, std::optional<int> x,
                   std::optional<int> y) override;
    int messageBox(const Text& text, const Text& caption, unsigned style) override;

  private:
    std::function<void(std::stop_token)> heldWork_;
    std::stop_source workStop_;

    struct ControlState {
        ControlForm form;
        UnicodeText content;  // the text the control holds
        int left = 0;
        bool disabled = false;
        int period = 0;
        std::size_t pictureBytes = 0;
    };
    struct WindowState {
        WindowForm form;
        bool visible = false;
        bool enabled = true;
        bool destroyRequested = false;
        std::optional<Text> trayTooltip;
    };

    ControlState& control(ControlId id);
    const ControlState& control(ControlId id) const;
    WindowState* findWindow(WindowId id);
    const WindowState* findWindow(WindowId id) const;
    void destroy(WindowId id);

    std::map<int, WindowState> windows_;
    std::map<int, ControlState> controls_;
    std::function<void()> exitRoutine_;
};

}  // namespace crumvex::testing
