// Program windows: loading from a form, the window procedure, destruction and visibility.

#include <algorithm>

#include "toolkit/internal/tray_icon.h"
#include "toolkit/win32/label_texts.h"
#include "toolkit/win32/wide_text.h"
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

// The forms give outer sizes as they are at 96 DPI. Where the platform draws the frame larger,
// the window grows by as much, so that its client area, and the whole layout in it, stays as
// the form made it. (A program the platform scales, as Windows does this one, sees 96 DPI.)
SIZE outerSize(const Rect& place, DWORD style, DWORD extendedStyle) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi = reinterpret_cast<AdjustForDpi>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT at96{};
    RECT now{};
    if (!adjustForDpi || !adjustForDpi(&at96, style, FALSE, extendedStyle, 96) ||
        !AdjustWindowRectEx(&now, style, FALSE, extendedStyle)) {
        return {place.width, place.height};
    }
    const auto grown = [](const RECT& frame, const RECT& base) {
        return SIZE{(frame.right - frame.left) - (base.right - base.left),
                    (frame.bottom - frame.top) - (base.bottom - base.top)};
    };
    const SIZE growth = grown(now, at96);
    return {place.width + std::max(0L, growth.cx), place.height + std::max(0L, growth.cy)};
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
    auto live = std::make_unique<LiveWindow>(*this);
    live->form = form;
    live->menuEntries = menuEntries(live->form);
    LiveWindow& window = *live;
    windows_.push_back(std::move(live));

    window.modal = how == Loading::modal;
    const HWND owner = window.modal ? toolWindow_.get() : nullptr;
    const DWORD style = windowStyle(form);
    const DWORD extendedStyle = form.showInTaskbar ? 0 : WS_EX_TOOLWINDOW;
    const SIZE size = outerSize(form.place, style, extendedStyle);
    const int x = form.centred ? centred(GetSystemMetrics(SM_CXSCREEN), size.cx) : form.place.left;
    const int y = form.centred ? centred(GetSystemMetrics(SM_CYSCREEN), size.cy) : form.place.top;
    const HWND handle = CreateWindowExW(
        extendedStyle, programWindowClass, wideProgramText(form.caption).c_str(), style, x, y,
        size.cx, size.cy, owner, nullptr, GetModuleHandleW(nullptr), &window);
    if (!handle) {
        fatalError("无法创建窗口：" + Text{form.id.role});
    }
    createControls(window);
    arrangeTabOrder(window);
    raise("窗口创建", window.form.created);
    if (!findWindow(handle)) {
        return;  // its own created handler destroyed it
    }
    paintLabelTextsOverDecorations(window);
    if (form.visible) {
        ShowWindow(handle, SW_SHOW);
        if (const HWND first = focusOnReturn(window)) {
            SetFocus(first);
        }
    }
    if (how == Loading::modal) {
        runModal(handle);
    }
}

// The Tab key follows the order of the windows among their siblings: each tab stop, and the
// containers it lies in, go to the end of their siblings in turn.
void Win32Toolkit::arrangeTabOrder(const LiveWindow& window) {
    for (const ControlId id : tabStopsInOrder(window.form)) {
        std::vector<HWND> chain;
        for (const LiveControl* step = findControl(id); step && step->window;
             step = step->form.parent.value ? findControl(step->form.parent) : nullptr) {
            chain.insert(chain.begin(), step->window);
        }
        for (const HWND link : chain) {
            SetWindowPos(link, HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
}

HWND Win32Toolkit::focusOnReturn(const LiveWindow& window) {
    const auto takes = [](HWND control) {
        return control && IsWindow(control) && IsWindowVisible(control) && IsWindowEnabled(control);
    };
    if (takes(window.lastFocus) && IsChild(window.window, window.lastFocus)) {
        return window.lastFocus;
    }
    for (const ControlId id : tabStopsInOrder(window.form)) {
        const LiveControl* stop = findControl(id);
        if (stop && takes(stop->window)) {
            return stop->window;
        }
    }
    return nullptr;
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
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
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
        PostMessageW(window->window, destroyRequest, 0, 0);
    }
}

void Win32Toolkit::setVisible(WindowId id, bool visible) {
    LiveWindow* window = findWindow(id);
    // A window already as asked is left alone: no request goes to the platform for it.
    if (window && ((GetWindowLongPtrW(window->window, GWL_STYLE) & WS_VISIBLE) != 0) != visible) {
        ShowWindow(window->window, visible ? SW_SHOW : SW_HIDE);
        if (visible) {
            restoreFocusOnShow(*window);
        }
    }
}

void Win32Toolkit::restoreFocusOnShow(LiveWindow& window) {
    // The tray menu activates the hidden window, when no control of it can take the focus.
    const HWND focused = GetFocus();
    if (GetActiveWindow() == window.window && !(focused && IsChild(window.window, focused))) {
        if (const HWND control = focusOnReturn(window)) {
            SetFocus(control);
        }
    }
}

// Enter confirms the text of the focused edit box and presses the focused push button, or the
// button an edit box names; in a modal window with neither, it closes the window, as its one way
// out.
void Win32Toolkit::pressEnter(LiveWindow& window) {
    const HWND focused = GetFocus();
    const LiveControl* control =
        focused && IsChild(window.window, focused) ? liveControl(focused) : nullptr;
    if (control && control->form.confirmed) {
        raise("确认输入", control->form.confirmed);  // Enter in the box confirms its text
    }
    if (control && control->form.kind == ControlKind::button) {
        SendMessageW(control->window, BM_CLICK, 0, 0);
    } else if (control && control->form.enterPresses.value != 0) {
        const LiveControl* button = findControl(control->form.enterPresses);
        if (button && button->window && IsWindowEnabled(button->window)) {
            SendMessageW(button->window, BM_CLICK, 0, 0);
        }
    } else if (!control && window.modal) {
        PostMessageW(window.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

LRESULT Win32Toolkit::handleMessage(LiveWindow& window, UINT message, WPARAM wParam,
                                    LPARAM lParam) {
    const HWND handle = window.window;
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDCANCEL && lParam == 0 && window.modal) {
                // Esc, from the keyboard's dialog handling: a modal window closes as by its
                // close box.
                PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
                return 0;
            }
            if (id == IDOK && lParam == 0 && HIWORD(wParam) == 0) {
                pressEnter(window);  // Enter, from the keyboard's dialog handling
                return 0;
            }
            if (lParam == 0 && HIWORD(wParam) == 0) {
                raiseSelected(window, id);
            } else if (HIWORD(wParam) == BN_CLICKED) {
                if (LiveControl* control = findControl(ControlId{id})) {
                    raise("按钮点击", control->form.clicked);
                }
            }
            return 0;
        }
        case WM_TIMER:
            if (LiveControl* control = findControl(ControlId{int(wParam)})) {
                raise("定时器", control->form.ticked);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return controlColour(window, message, HDC(wParam), HWND(lParam));
        case trayCallbackMessage:
            if (const auto click = trayClickOf(unsigned(LOWORD(lParam)))) {
                raise("通知区域图标", window.form.trayIconClicked, *click);
            }
            return 0;
        case WM_ACTIVATE:
            // As a dialog does: the focus leaves with the window and comes back with it.
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focused = GetFocus();
                if (focused && IsChild(handle, focused)) {
                    window.lastFocus = focused;
                }
            } else if (!HIWORD(wParam)) {
                if (const HWND control = focusOnReturn(window)) {
                    SetFocus(control);
                    return 0;
                }
            }
            return DefWindowProcW(handle, message, wParam, lParam);
        case WM_CLOSE: {
            bool closes = true;
            raise("窗口关闭", [&window, &closes] {
                closes = !window.form.canBeClosed || window.form.canBeClosed();
            });
            if (closes) {
                DestroyWindow(handle);
            }
            return 0;
        }
        case WM_PAINT:
            return paintWithLabelTexts(
                handle, window, [&] { return DefWindowProcW(handle, message, wParam, lParam); });
        case destroyRequest:
            DestroyWindow(handle);
            return 0;
        case WM_DESTROY:
            windowDestroyed(window);
            return 0;
        case WM_NCDESTROY:
            forgetWindow(handle);  // `window` is gone from here on
            return 0;
        case WM_SETTINGCHANGE:
        case WM_DEVICECHANGE:
            // A shell folder moved or a drive came or went: the protected folders are found
            // again before the next cleaning.
            ++folderChanges_;
            return DefWindowProcW(handle, message, wParam, lParam);
        default:
            if (message == taskbarCreatedMessage_ && message != 0) {
                restoreTrayIcon(window.trayIcon);
                return 0;
            }
            return DefWindowProcW(handle, message, wParam, lParam);
    }
}

void Win32Toolkit::windowDestroyed(LiveWindow& window) {
    for (const auto& control : window.controls) {
        if (control->form.kind == ControlKind::timer && control->period > 0) {
            KillTimer(window.window, UINT_PTR(control->form.id.value));
        }
    }
    raise("窗口关闭", window.form.closed);
    // The toolkit's own clean-up: a tray icon the handler left set goes with the window.
    updateTrayIcon(window.window, window.trayIcon, {}, std::nullopt);
}

void Win32Toolkit::forgetWindow(HWND handle) {
    SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    std::erase_if(windows_, [handle](const auto& window) { return window->window == handle; });
    if (windows_.empty() && loopEntered_) {
        PostQuitMessage(0);
    }
}

}  // namespace crumvex::win32
