#pragma once
// The Win32 implementation of the window toolkit.

#include <windows.h>

#include <atomic>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "toolkit/internal/menu_commands.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32/automation_cache.h"
#include "toolkit/win32/back_buffer.h"
#include "toolkit/win32/external_functions.h"
#include "common/win32_handles.h"
#include "common/window_layer.h"
#include "toolkit/win32/tray_icon_record.h"
#include "toolkit/win32/web_reads.h"
#include "toolkit/win32/worker.h"

namespace crumvex::win32 {

class PictureBox;
class Win32Toolkit;
struct LiveWindow;

// A control as the toolkit keeps it, from its window's creation to its destruction. The
// control's window finds it through its user data.
struct LiveControl {
    ControlForm form;
    LiveWindow* owner = nullptr;  // the window of the form; timers tick there
    HWND window = nullptr;        // none for a timer
    UniqueFont font;              // the font the form names; none: the toolkit's GUI font
    HFONT shownFont = nullptr;    // what the control's text is drawn with
    int period = 0;               // timers
    SIZE textExtent{};            // labels: the text's size in its font
    std::wstring shownText;       // labels: the text as it is drawn
    std::unique_ptr<PictureBox> picture;
    // A standard control's: the toolkit's procedure in front of the control's own; and, for a
    // container whose labels it paints, the painting, put in front once the window was created
    // (whatever decorates the control, a skin, comes between).
    WindowLayer standardLayer;
    WindowLayer labelTextLayer;

    LiveControl();
    ~LiveControl();
};

// A window as the toolkit keeps it, from its loading to its destruction; its window finds it,
// and through it the toolkit, through its user data.
struct LiveWindow {
    explicit LiveWindow(Win32Toolkit& owner) : toolkit(owner) {}

    Win32Toolkit& toolkit;
    WindowForm form;
    HWND window = nullptr;
    bool modal = false;
    HWND lastFocus = nullptr;  // the control that had the focus when the window was left
    std::vector<std::unique_ptr<LiveControl>> controls;  // form order
    std::vector<MenuEntry> menuEntries;
    TrayIconRecord trayIcon;
};

class Win32Toolkit final : public Toolkit {
  public:
    // Initialises automation for the thread, makes the run directory current and creates the
    // hidden tool window that owns modal windows.
    Win32Toolkit();
    ~Win32Toolkit() override;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    // Runs the exit routine once, unloads the external libraries and releases automation.
    void shutdown();

    std::uint64_t milliseconds() override;
    void setExitRoutine(std::function<void()> routine) override;
    void runEventLoop() override;
    [[noreturn]] void fatalError(const Text& whatFailed) override;
    [[noreturn]] void fatalError(const UnicodeText& whatFailed) override;

    bool startWork(std::function<void(std::stop_token)> work) override;
    void stopWork() override;
    // On the window's thread, when the worker says its work failed: the fatal runtime error.
    void workFailed();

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

    void shellOpen(const UnicodeText& target) override;
    UnicodeText registryText(RegistryRoot root, const Text& keyAndValue,
                             const UnicodeText& defaultText) override;
    Path temporaryDirectory() override;
    Path runDirectory() override;
    Path knownFolder(KnownFolder folder) override;
    std::vector<Path> everyKnownFolder(const std::vector<KnownFolder>& except) override;
    std::vector<Path> driveRoots() override;
    std::uint64_t folderChanges() override;
    Path resolveFolder(const Path& path) override;
    std::unique_ptr<HeldFolder> holdFolder(const Path& path) override;
    bool removeFolderLink(const Path& path) override;
    bool fileExists(const Path& path) override;
    bool fileHolds(const Path& path, ByteView bytes) override;
    bool writeFile(const Path& path, ByteView bytes) override;
    bool replaceFile(const Path& path, ByteView bytes, unsigned attributes) override;
    bool setFileAttributes(const Path& path, unsigned attributes) override;
    bool deleteFile(const Path& path) override;
    bool createFolder(const Path& path) override;
    void removeLeftoverTemporaries(const Path& folder) override;
    void deleteAtShutdown(const Path& path) override;

    void showWebPicture(ControlId pictureBox, const Text& address) override;

    bool createObject(AutomationObject& variable, const Text& progId) override;
    AutomationObject callForObject(const AutomationObject& object, const Text& member,
                                   const std::vector<UnicodeText>& textArguments) override;
    void callMember(const AutomationObject& object, const Text& member) override;

    ExternalAddress externalFunction(std::string_view library,
                                     std::string_view exportName) override;
    ExternalAddress ownLibraryFunction(const Path& library, ByteView image,
                                       std::string_view exportName) override;

    // The window procedure of program windows.
    LRESULT handleMessage(LiveWindow& window, UINT message, WPARAM wParam, LPARAM lParam);
    // The control a window shows, if it is one of the toolkit's.
    LiveControl* liveControl(HWND window) const;
    // Where parts of windows are painted off the screen before they are shown.
    BackBuffer& backBuffer() { return backBuffer_; }
    // The platform's functions bound at run time, for the window procedures.
    ExternalFunctions& externals() { return externals_; }

    // Runs the work of a window procedure of the window or control named in the code. No
    // exception crosses into the platform: one ends the program as the fatal runtime error,
    // naming where it happened.
    template <class Work>
    LRESULT guard(std::string_view windowRole, Work work) noexcept;
    // The same for the work of one of the program's steps, named as the user reads it
    // ("程序启动").
    template <class Work>
    auto guardStep(std::string_view step, Work work) noexcept -> decltype(work());
    // Raises an event, named as the user reads it ("按钮点击"): runs a copy of its handler, so
    // that the handler survives whatever it does to its own window; an exception inside it is
    // the fatal runtime error.
    template <class Handler, class... Arguments>
    void raise(std::string_view event, const Handler& handler, const Arguments&... arguments);

  private:
    LiveWindow* findWindow(WindowId id) const;
    LiveWindow* findWindow(HWND window) const;
    LiveControl& control(ControlId id) const;  // fatal error when it does not exist
    LiveControl* findControl(ControlId id) const;

    void createControls(LiveWindow& window);
    void arrangeTabOrder(const LiveWindow& window);
    // The control that had the focus when the window was left, or the first tab stop that can
    // take it.
    HWND focusOnReturn(const LiveWindow& window);
    LRESULT controlColour(LiveWindow& window, UINT message, HDC dc, HWND control);
    void raiseSelected(LiveWindow& window, int command);
    void pressEnter(LiveWindow& window);
    // A window shown again while it is the active one gets no activation: its focus is put back
    // here.
    void restoreFocusOnShow(LiveWindow& window);
    void windowDestroyed(LiveWindow& window);
    void forgetWindow(HWND window);
    void runModal(HWND window);
    void pumpOneMessage(MSG& message);
    // Where a failure happened: in one of the program's steps or events, or in the window
    // procedure of a window or control.
    struct FailurePlace {
        std::string_view name;
        bool windowProcedure = false;
    };
    [[noreturn]] void fatalErrorFrom(FailurePlace where, std::string_view what);
    // Runs the work; an exception out of it is the fatal runtime error, naming where it was.
    template <class Work>
    auto endsFatallyOnException(FailurePlace where, Work&& work) noexcept -> decltype(work());
    // Every timer of every window stops: the work of the program ends with a fatal error.
    void stopAllTimers();

    std::vector<std::unique_ptr<LiveWindow>> windows_;
    std::function<void()> exitRoutine_;
    bool exitRoutineRun_ = false;
    // Set once a fatal error's box is about to show: from then on no event is raised, and a
    // second fatal error ends the process at once. Any thread may get there first.
    std::atomic<bool> fatalInProgress_ = false;
    const DWORD guiThread_ = GetCurrentThreadId();  // the thread of the windows and their timers
    bool loopEntered_ = false;
    bool oleInitialised_ = false;
    AutomationCache automation_;
    UniqueWindow toolWindow_;
    Path runDirectory_;
    // The face of the platform's GUI font at its 96-DPI size: the forms are laid out for it.
    UniqueFont guiFont_;
    BackBuffer backBuffer_;
    UINT taskbarCreatedMessage_ = 0;
    ExternalFunctions externals_;
    // Moves on when the platform says the shell folders or the drives may have changed.
    std::atomic<std::uint64_t> folderChanges_ = 0;
    std::vector<Path> deletedAtShutdown_;  // in order
    WebReads webReads_;
    // Last, so that it has ended before anything its work uses goes.
    std::unique_ptr<Worker> worker_;
};

template <class Work>
LRESULT Win32Toolkit::guard(std::string_view windowRole, Work work) noexcept {
    return endsFatallyOnException({windowRole, true}, work);
}

template <class Work>
auto Win32Toolkit::guardStep(std::string_view step, Work work) noexcept -> decltype(work()) {
    return endsFatallyOnException({step, false}, work);
}

template <class Handler, class... Arguments>
void Win32Toolkit::raise(std::string_view event, const Handler& handler,
                         const Arguments&... arguments) {
    if (fatalInProgress_) {
        return;  // the program's work has ended: the error box is on screen
    }
    endsFatallyOnException({event, false}, [&] {
        Handler copy = handler;
        // A handler the form leaves out does nothing.
        if constexpr (requires { static_cast<bool>(copy); }) {
            if (!copy) {
                return;
            }
        }
        copy(arguments...);
    });
}

template <class Work>
auto Win32Toolkit::endsFatallyOnException(FailurePlace where, Work&& work) noexcept
    -> decltype(work()) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        fatalErrorFrom(where, "内存不足");
    } catch (const std::exception& error) {
        fatalErrorFrom(where, error.what());
    } catch (...) {
        fatalErrorFrom(where, "未知的异常");
    }
}

}  // namespace crumvex::win32
