// Program windows: loading from a form, the window procedure, destruction and visibility.

#include <algorithm>

#include "toolkit/tray_icon.h"
#include "toolkit/win32/window_classes.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

// Posted by the window destroy operation; the window goes when the loop takes it.
constexpr UINT destroyRequest = WM_APP + 1;

DWORD windowStyle(const WindowForm& form) {
    // A fixed single border with a title bar: no sizing frame.
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (form.minimizeBox) {
        style |= WS_MINIMIZEBOX;
    }
    if (form.maximizeBox) {
        style |= WS_MAXIMIZEBOX;
    }
    return style;
}

// Centred on the primary screen, halves rounded toward zero.
int centred(int screen, int size) {
    return (screen - size) / 2;
}

}  // namespace

LiveWindow* Win32Toolkit::findWindow(WindowId id) const {
    for (const auto& window : windows_) {
        if (window->form.id == id) {
            return window.get();
        }
    }
    return nullptr;
}

LiveWindow* Win32Toolkit::findWindow(HWND handle) const {
    for (const auto& window : windows_) {
        if (window->window == handle) {
            return window.get();
        }
    }
    return nullptr;
}

void Win32Toolkit::loadWindow(const WindowForm& form, Loading how) {
    if (LiveWindow* open = findWindow(form.id)) {
        if (IsIconic(open->window)) {
            ShowWindow(open->window, SW_RESTORE);
        }
        SetForegroundWindow(open->window);
        return;
    }
    if (const auto fault = findFormFault(form)) {
        fatalError(*fault);
    }
    auto live = std::make_unique<LiveWindow>();
    live->form = form;
    live->menuEntries = menuEntries(live->form);
    LiveWindow& window = *live;
    windows_.push_back(std::move(live));

    const Rect place = form.place;
    const int x = form.centred ? centred(GetSystemMetrics(SM_CXSCREEN), place.width) : place.left;
    const int y = form.centred ? centred(GetSystemMetrics(SM_CYSCREEN), place.height) : place.top;
    const HWND owner = how == Loading::modal ? toolWindow_ : nullptr;
    const DWORD extendedStyle = form.showInTaskbar ? 0 : WS_EX_TOOLWINDOW;
    const HWND handle = CreateWindowExA(extendedStyle, programWindowClass, form.caption.c_str(),
                                        windowStyle(form), x, y, place.width, place.height, owner,
                                        nullptr, GetModuleHandleA(nullptr), &window);
    if (!handle) {
        fatalError("无法创建窗口：" + Text{form.role});
    }
    createControls(window);
    raiseEvent(window.form.created);
    if (!findWindow(handle)) {
        return;  // its own created handler destroyed it
    }
    if (form.visible) {
        ShowWindow(handle, SW_SHOW);
    }
    if (how == Loading::modal) {
        runModal(handle);
    }
}

void Win32Toolkit::runModal(HWND modal) {
    struct Disabled {
        HWND window;
        bool wasEnabled;
    };
    std::vector<Disabled> disabled;
    for (const auto& other : windows_) {
        if (other->window != modal) {
            disabled.push_back({other->window, IsWindowEnabled(other->window) != FALSE});
            EnableWindow(other->window, FALSE);
        }
    }
    MSG message;
    while (findWindow(modal)) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(int(message.wParam));  // the outer loop ends too
            break;
        }
        pumpOneMessage(message);
    }
    for (const Disabled& window : disabled) {
        if (findWindow(window.window)) {
            EnableWindow(window.window, window.wasEnabled);
        }
    }
}

void Win32Toolkit::destroyWindow(WindowId id) {
    if (LiveWindow* window = findWindow(id)) {
        PostMessageA(window->window, destroyRequest, 0, 0);
    }
}

void Win32Toolkit::setVisible(WindowId id, bool visible) {
    if (LiveWindow* window = findWindow(id)) {
        ShowWindow(window->window, visible ? SW_SHOW : SW_HIDE);
    }
}

LRESULT Win32Toolkit::handleMessage(LiveWindow& window, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    const HWND handle = window.window;
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (lParam == 0 && HIWORD(wParam) == 0) {
                raiseSelected(window, id);
            } else if (HIWORD(wParam) == BN_CLICKED) {
                if (LiveControl* control = findControl(ControlId{id})) {
                    raiseEvent(control->form.clicked);
                }
            }
            return 0;
        }
        case WM_TIMER:
            if (LiveControl* control = findControl(ControlId{int(wParam)})) {
                raiseEvent(control->form.periodicEvent);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return controlColour(window, message, HDC(wParam), HWND(lParam));
        case trayCallbackMessage:
            if (const auto action = trayActionCode(unsigned(LOWORD(lParam)))) {
                raiseEvent(window.form.trayEvent, *action);
            }
            return 0;
        case WM_CLOSE:
            if (window.form.canBeClosed && !window.form.canBeClosed()) {
                return 0;
            }
            DestroyWindow(handle);
            return 0;
        case destroyRequest:
            DestroyWindow(handle);
            return 0;
        case WM_DESTROY:
            windowDestroyed(window);
            return 0;
        case WM_NCDESTROY:
            forgetWindow(handle);  // `window` is gone from here on
            return 0;
        default:
            if (message == taskbarCreatedMessage_ && message != 0) {
                restoreTrayIcon(window.trayIcon);
                return 0;
            }
            return DefWindowProcA(handle, message, wParam, lParam);
    }
}

void Win32Toolkit::windowDestroyed(LiveWindow& window) {
    for (const auto& control : window.controls) {
        if (control->form.kind == ControlKind::timer && control->period > 0) {
            KillTimer(window.window, UINT_PTR(control->form.id.value));
        }
    }
    raiseEvent(window.form.willBeDestroyed);
    // The toolkit's own clean-up: a tray icon the handler left set goes with the window.
    updateTrayIcon(window.window, window.trayIcon, {}, std::nullopt);
}

void Win32Toolkit::forgetWindow(HWND handle) {
    SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
    std::erase_if(windows_, [handle](const auto& window) { return window->window == handle; });
    if (windows_.empty() && loopEntered_) {
        PostQuitMessage(0);
    }
}

}  // namespace crumvex::win32
