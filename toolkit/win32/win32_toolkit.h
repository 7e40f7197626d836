#pragma once
// The Win32 implementation of the window toolkit.

#include <windows.h>

#include <map>
#include <memory>
#include <new>
#include <vector>

#include "toolkit/menu_commands.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32/external_functions.h"
#include "common/win32_handles.h"
#include "toolkit/win32/tray_icon_record.h"

namespace crumvex::win32 {

class PictureBox;

struct LiveControl {
    ControlForm form;
    HWND window = nullptr;         // none for a timer
    HWND programWindow = nullptr;  // the window of the form; timers tick there
    UniqueFont font;               // the font the form names; none: the toolkit's GUI font
    HFONT shownFont = nullptr;     // what the control's text is drawn with
    int period = 0;                // timers
    std::unique_ptr<PictureBox> picture;

    LiveControl();
    ~LiveControl();
};

struct LiveWindow {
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

    void setExitRoutine(std::function<void()> routine) override;
    void runEventLoop() override;
    [[noreturn]] void fatalError(const Text& whatFailed) override;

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
    void setPeriod(ControlId timer, int milliseconds) override;
    void setPicture(ControlId pictureBox, ByteView imageFile) override;
    void focus(ControlId control) override;

    void setTrayIcon(WindowId window, ByteView iconFile,
                     const std::optional<Text>& tooltip) override;
    void popUpMenu(WindowId window, MenuId menu, std::optional<int> x,
                   std::optional<int> y) override;

    int messageBox(const Text& text, const Text& caption, unsigned style) override;

    void shellOpen(const Text& target) override;
    Text registryText(RegistryRoot root, const Text& keyAndValue, const Text& defaultText) override;
    Text temporaryDirectory() override;
    Text runDirectory() override;
    Text knownFolder(KnownFolder folder) override;
    Text resolveFolder(const Text& path) override;
    bool fileExists(const Text& path) override;
    bool fileHolds(const Text& path, ByteView bytes) override;
    bool writeFile(const Text& path, ByteView bytes) override;
    bool replaceFile(const Text& path, ByteView bytes, unsigned attributes) override;
    bool setFileAttributes(const Text& path, unsigned attributes) override;
    bool deleteFile(const Text& path) override;

    Bytes webRead(const Text& address) override;

    bool createObject(AutomationObject& variable, const Text& progId) override;
    AutomationObject callForObject(const AutomationObject& object, const Text& member,
                                   const std::vector<Text>& textArguments) override;
    void callMember(const AutomationObject& object, const Text& member) override;

    ExternalAddress externalFunction(std::string_view library,
                                     std::string_view exportName) override;
    ExternalAddress ownLibraryFunction(std::string_view library, ByteView image,
                                       std::string_view exportName) override;

    // The window procedure of program windows.
    LRESULT handleMessage(LiveWindow& window, UINT message, WPARAM wParam, LPARAM lParam);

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
    void windowDestroyed(LiveWindow& window);
    void forgetWindow(HWND window);
    void runModal(HWND window);
    void pumpOneMessage(MSG& message);

    std::vector<std::unique_ptr<LiveWindow>> windows_;
    std::function<void()> exitRoutine_;
    bool exitRoutineRun_ = false;
    bool loopEntered_ = false;
    bool oleInitialised_ = false;
    UniqueWindow toolWindow_;
    Text runDirectory_;
    // The face of the platform's GUI font at its 96-DPI size: the forms are laid out for it.
    UniqueFont guiFont_;
    UINT taskbarCreatedMessage_ = 0;
    ExternalFunctions externals_;
};

// Memory ran out inside the program: the fatal runtime error.
[[noreturn]] void memoryExhausted();

// Raises an event: runs a copy of its handler, so that the handler survives whatever it does to
// its own window; memory exhausted inside it is a fatal runtime error.
template <class Handler, class... Arguments>
void raiseEvent(const Handler& handler, const Arguments&... arguments) {
    try {
        if (Handler copy = handler) {
            copy(arguments...);
        }
    } catch (const std::bad_alloc&) {
        memoryExhausted();
    }
}

}  // namespace crumvex::win32
