/*
 * Builds the skin preview: it registers three window classes, creates the main window and its
 * children from the kControls table, and lets callers find any child by id through control(). The
 * main procedure erases with the button face colour and sets the program's own colours for one
 * label and the group box title. It also answers the message box and canvas buttons; the canvas
 * button unloads the skin when unloadOnClick says so. The canvas forwards its children's commands
 * to the main window, and the see-through label borrows its parent's erase to paint behind its
 * text.
 */
#include "skinkit/preview/preview.h"

#include "common/win32_handles.h"

namespace crumvex::skin::preview {
namespace {

// Colours the program sets itself in WM_CTLCOLORSTATIC, the ones a skin has to leave alone.
constexpr COLORREF kProgramLabelColor = RGB(192, 0, 0);
constexpr COLORREF kProgramGroupTitleColor = RGB(0, 128, 64);

// The system colour brush belongs to the system, so nothing here deletes it.
void eraseWithFace(HWND window, HDC dc) {
    RECT client{};
    GetClientRect(window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Returning 1 tells the system the background is already erased.
            eraseWithFace(window, reinterpret_cast<HDC>(wParam));
            return 1;
        case WM_CTLCOLORSTATIC:
            // The program colours one label and the group box title itself; the skin must keep
            // those colours.
            if (const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
                id == kColoredLabel || id == kGroupBox) {
                // A group box sends WM_CTLCOLORSTATIC to its parent, which is why a Button id is
                // tested here. The returned brush fills the control behind its text, and any other
                // static falls through to DefWindowProcA.
                SetTextColor(reinterpret_cast<HDC>(wParam),
                             id == kColoredLabel ? kProgramLabelColor : kProgramGroupTitleColor);
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            }
            break;
        case WM_COMMAND:
            // The canvas button's command reaches here only because canvasProc forwards it; every
            // command returns 0 below.
            if (LOWORD(wParam) == kMessageBoxButton) {
                MessageBoxA(window, "A message box in the skin's colours.", "Preview", MB_OKCANCEL);
            } else if (LOWORD(wParam) == kCanvasButton && unloadOnClick()) {
                // As after a fatal error: freed from inside a handler of a skinned window.
                freeSkinLibrary();
                // The same window is exercised immediately after the skin library is freed.
                exerciseAfterUnload(window);
            }
            return 0;
        case WM_DESTROY:
            // Posting WM_QUIT ends the thread's message loop once the window is gone.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The same erase as the main window, so the canvas shows the face colour under its children.
    if (message == WM_ERASEBKGND) {
        eraseWithFace(window, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    if (message == WM_COMMAND) {  // containers pass their controls' notifications up
        // Without this, the canvas button's click would stop here and never reach windowProc's
        // unload path.
        return SendMessageA(GetParent(window), message, wParam, lParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Draws only its text: the background is the parent's, drawn by the parent into this
// label's DC with the origin moved into the parent's coordinates.
LRESULT CALLBACK transparentLabelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            POINT offset{0, 0};
            // Example: a label at 12,70 in the group box gets offset 12,70. With the viewport
            // origin moved to -12,-70, the parent's erase of its own client rectangle lands on the
            // label's area exactly where that part of the parent lies.
            MapWindowPoints(window, GetParent(window), &offset, 1);
            POINT previous{};
            OffsetViewportOrgEx(dc, -offset.x, -offset.y, &previous);
            SendMessageA(GetParent(window), WM_ERASEBKGND, wParam, 0);
            // Restores the origin so WM_PAINT draws the text in the label's own coordinates.
            SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
            return 1;
        }
        case WM_PAINT: {
            const PaintScope paint(window);
            char text[128] = {};
            // Captions longer than 127 characters are cut to fit the buffer.
            GetWindowTextA(window, text, sizeof text);
            RECT client{};
            GetClientRect(window, &client);
            // TRANSPARENT keeps the borrowed parent background around the glyphs.
            SetBkMode(paint.dc(), TRANSPARENT);
            const SelectedObject font(
                paint.dc(), reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
            DrawTextA(paint.dc(), text, -1, &client, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            return 0;
        }
        case WM_SETFONT:
            // The class has no extra window bytes, so the handle is kept as a window property; the
            // label never deletes it.
            SetPropA(window, "font", reinterpret_cast<HANDLE>(wParam));
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(GetPropA(window, "font"));
        case WM_NCDESTROY:
            // The property goes with the window, and break lets DefWindowProcA finish the
            // destruction.
            RemovePropA(window, "font");
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void registerClass(HINSTANCE instance, const char* name, WNDPROC proc) {
    WNDCLASSA windowClass{};
    // No background brush is set, so erasing is left to each class's procedure; CS_HREDRAW and
    // CS_VREDRAW repaint the whole window when its size changes.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassA(&windowClass);
}

// One child window; a nonzero parentId must name a row that comes earlier in kControls.
struct ControlLayout {
    const char* className;
    const char* text;
    int id;
    int parentId;  // 0: the window itself
    DWORD style;
    DWORD exStyle;
    RECT bounds;  // left, top, width, height
};

// Order matters: the group box and canvas rows come before the rows that name them as parent,
// because createPreviewWindow looks the parent up by id while creating each child.
const ControlLayout kControls[] = {
    {"Button", "Settings", kGroupBox, 0, BS_GROUPBOX, 0, {10, 8, 270, 150}},
    {"Static", "Name:", kGroupLabel, kGroupBox, SS_LEFT, 0, {12, 30, 60, 20}},
    {"Edit",
     "Crumvex",
     kGroupEdit,
     kGroupBox,
     ES_AUTOHSCROLL | WS_TABSTOP,
     WS_EX_CLIENTEDGE,
     {75, 26, 180, 24}},
    {"CrumvexTransparentLabel",
     "See-through label in a group",
     kGroupTransparentLabel,
     kGroupBox,
     0,
     0,
     {12, 70, 240, 20}},
    {"Button", "&OK", kDefaultButton, 0, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {300, 14, 110, 30}},
    {"Button", "Hover", kHoverButton, 0, BS_PUSHBUTTON | WS_TABSTOP, 0, {420, 14, 110, 30}},
    {"Button", "Pressed", kPressedButton, 0, BS_PUSHBUTTON | WS_TABSTOP, 0, {300, 54, 110, 30}},
    {"Button", "Focused", kFocusButton, 0, BS_PUSHBUTTON | WS_TABSTOP, 0, {420, 54, 110, 30}},
    {"Button",
     "Disabled",
     kDisabledButton,
     0,
     BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED,
     0,
     {300, 94, 110, 30}},
    {"Button",
     "A long caption that wraps",
     kMultilineButton,
     0,
     BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP,
     0,
     {420, 94, 110, 48}},
    {"Static", "Label on the window", kWindowLabel, 0, SS_LEFT, 0, {10, 168, 250, 20}},
    {"Static", "Label coloured by the program", kColoredLabel, 0, SS_LEFT, 0, {280, 168, 250, 20}},
    {"Edit",
     "An edit box on the window",
     kWindowEdit,
     0,
     ES_AUTOHSCROLL | WS_TABSTOP,
     WS_EX_CLIENTEDGE,
     {10, 192, 250, 24}},
    {"CrumvexCanvas", "", kCanvas, 0, 0, 0, {10, 226, 530, 90}},
    {"CrumvexTransparentLabel",
     "See-through label on a canvas",
     kCanvasTransparentLabel,
     kCanvas,
     0,
     0,
     {10, 10, 300, 20}},
    {"Button",
     "Canvas button",
     kCanvasButton,
     kCanvas,
     BS_PUSHBUTTON | WS_TABSTOP,
     0,
     {360, 40, 150, 30}},
    {"Button",
     "Message box...",
     kMessageBoxButton,
     0,
     BS_PUSHBUTTON | WS_TABSTOP,
     0,
     {10, 326, 140, 30}},
};

}  // namespace

// Example: kCanvasButton has parent kCanvas, so the canvas is found with GetDlgItem on the window
// and the button with GetDlgItem on the canvas. An id not in the table gives nullptr.
HWND control(HWND window, int id) {
    for (const auto& layout : kControls) {
        if (layout.id == id) {
            HWND parent = layout.parentId ? control(window, layout.parentId) : window;
            return GetDlgItem(parent, id);
        }
    }
    return nullptr;
}

HWND createPreviewWindow(HINSTANCE instance) {
    // The classes must exist before CreateWindowExA and the table loop create windows of them.
    registerClass(instance, "CrumvexWindow", windowProc);
    registerClass(instance, "CrumvexCanvas", canvasProc);
    registerClass(instance, "CrumvexTransparentLabel", transparentLabelProc);
    // 560 by 400, the same width runRepaintLoop keeps when it resizes.
    HWND window = CreateWindowExA(0, "CrumvexWindow", "Skin preview",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 30, 30,
                                  560, 400, nullptr, nullptr, instance, nullptr);
    // Lives as long as the process, like the program's own fonts.
    static const UniqueFont font(CreateFontA(
        -12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Tahoma"));
    // Every control shares one font, created on the first call; a height of -12 asks for
    // characters 12 pixels tall rather than 12-pixel cells.
    for (const auto& layout : kControls) {
        HWND parent = layout.parentId ? control(window, layout.parentId) : window;
        // For a child window the HMENU argument is its control id, which GetDlgItem in control()
        // matches; bounds.right and bounds.bottom are passed as width and height.
        HWND created = CreateWindowExA(
            layout.exStyle, layout.className, layout.text, WS_CHILD | WS_VISIBLE | layout.style,
            layout.bounds.left, layout.bounds.top, layout.bounds.right, layout.bounds.bottom,
            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.id)), instance, nullptr);
        // FALSE means no redraw now, since the controls are still being laid out.
        SendMessageA(created, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    }
    return window;
}

}  // namespace crumvex::skin::preview
