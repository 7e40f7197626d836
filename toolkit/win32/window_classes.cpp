#include "toolkit/win32/window_classes.h"

#include "toolkit/win32/resource_ids.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

LRESULT CALLBACK programWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* live = boundOnCreation<LiveWindow>(window, message, lParam);
    if (message == WM_NCCREATE && live) {
        live->window = window;
    }
    markBackdrop(window, message);
    if (!live) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return live->toolkit.guard(live->form.id.role, [&] {
        return live->toolkit.handleMessage(*live, message, wParam, lParam);
    });
}

// The hidden tool window owns the modal windows and hears from the worker.
LRESULT CALLBACK toolWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* toolkit = reinterpret_cast<Win32Toolkit*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == workFailedNotice && toolkit) {
        toolkit->workFailed();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HICON programIcon(int size) {
    // The program file's icon, if it has one, serves every window without an icon of its own.
    const auto icon =
        HICON(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(CRUMVEX_PROGRAM_ICON),
                         IMAGE_ICON, size, size, LR_DEFAULTCOLOR | LR_SHARED));
    return icon ? icon : LoadIconW(nullptr, MAKEINTRESOURCEW(32512) /* IDI_APPLICATION */);
}

void registerClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, HCURSOR cursor,
                   UINT style = 0) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    if (procedure == programWindowProcedure) {
        windowClass.hIcon = programIcon(GetSystemMetrics(SM_CXICON));
        windowClass.hIconSm = programIcon(GetSystemMetrics(SM_CXSMICON));
    }
    RegisterClassExW(&windowClass);
}

}  // namespace

void registerWindowClasses() {
    const HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    const HBRUSH buttonFace = GetSysColorBrush(COLOR_BTNFACE);
    registerClass(programWindowClass, programWindowProcedure, buttonFace, arrow);
    registerClass(toolWindowClass, toolWindowProcedure, nullptr, arrow);
    // A canvas keeps a device context of its own: the sliding welcome line is painted into it
    // many times a second, and a context from the cache is reset (its font selected again) each
    // time it goes back.
    registerClass(canvasClass, canvasProcedure, buttonFace, arrow, CS_OWNDC);
    registerClass(transparentLabelClass, transparentLabelProcedure, nullptr, arrow);
    registerClass(shapeClass, shapeProcedure, nullptr, arrow);
    registerClass(pictureClass, pictureProcedure, nullptr, arrow, CS_DBLCLKS);
}

void markBackdrop(HWND window, UINT message) {
    // The skin kit's mark for a window whose background its children show: set before the kit
    // looks at a new window (once it has been created), taken off as the window goes.
    constexpr const wchar_t* backdropProperty = L"SkinKitBackdrop";
    if (message == WM_NCCREATE) {
        SetPropW(window, backdropProperty, HANDLE(1));
    } else if (message == WM_NCDESTROY) {
        RemovePropW(window, backdropProperty);
    }
}

void eraseThroughParent(HWND window, HDC dc) {
    const HWND parent = GetParent(window);
    if (!parent) {
        return;
    }
    POINT origin{0, 0};
    MapWindowPoints(window, parent, &origin, 1);
    POINT previous;
    OffsetWindowOrgEx(dc, origin.x, origin.y, &previous);
    SendMessageW(parent, WM_ERASEBKGND, WPARAM(dc), 0);
    SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
}

bool forwardsToProgramWindow(UINT message) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_DRAWITEM:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return true;
        default:
            return false;
    }
}

LRESULT forwardToProgramWindow(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageW(GetAncestor(container, GA_ROOT), message, wParam, lParam);
}

}  // namespace crumvex::win32
