// The floor the benchmarks measure the program against: a bare Win32 program that creates a
// window of the main window's size with the same 19 child controls, texts and faces, and runs
// a message loop. With "--timer MS COUNT_FILE" it also runs a timer that does nothing but count
// its ticks, and writes the count to the file when it is closed.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// One control to create: its class, style, position and size in the parent's client coordinates,
// and first text, all passed unchanged to CreateWindowExA.
struct Child {
    const char* windowClass;
    DWORD style;
    int x, y, width, height;
    const char* text;
};

constexpr DWORD groupStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
// Edit boxes take focus by Tab and scroll sideways as text grows; the interval box also adds
// ES_NUMBER.
constexpr DWORD boxStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The main window's controls at their places in the window's client area.
constexpr Child children[] = {
    {"BUTTON", groupStyle, 2, 5, 449, 296, ""},
    {"BUTTON", groupStyle, 8, 92, 438, 63, "自动清除Cookies时间"},
    {"STATIC", labelStyle, 19, 115, 225, 23, "请输入自动清理Cookies时间间隔值："},
    {"STATIC", labelStyle, 319, 117, 124, 20, "毫秒(1000毫秒=1秒)"},
    {"EDIT", boxStyle | ES_NUMBER, 244, 115, 73, 24, "1000"},
    {"BUTTON", groupStyle, 8, 158, 438, 136, ""},
    {"STATIC", labelStyle, 16, 180, 53, 21, "Cookies："},
    {"STATIC", labelStyle, 12, 218, 61, 21, "Cache缓存："},
    {"STATIC", labelStyle, 14, 256, 59, 21, "临时目录："},
    {"EDIT", boxStyle, 75, 174, 327, 29, ""},
    {"EDIT", boxStyle, 75, 214, 327, 29, ""},
    {"EDIT", boxStyle, 75, 254, 327, 29, ""},
    {"BUTTON", buttonStyle, 402, 176, 41, 27, "打开"},
    {"BUTTON", buttonStyle, 402, 215, 41, 27, "打开"},
    {"BUTTON", buttonStyle, 402, 254, 41, 27, "打开"},
    {"BUTTON", groupStyle, 8, 13, 438, 73, ""},
    {"BUTTON", buttonStyle, 28, 33, 101, 37, "启动服务"},
    {"BUTTON", buttonStyle, 177, 33, 101, 37, "停止服务"},
    {"BUTTON", buttonStyle, 326, 33, 101, 37, "退出"},
};

// Counts WM_TIMER messages; countFile stays null unless "--timer" is given, so without it nothing
// is written on close.
unsigned long ticks = 0;
const char* countFile = nullptr;

// Counts the timer's ticks, writes the count on destroy, and ends the message loop; every other
// message goes to the default procedure.
LRESULT CALLBACK floorProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            ++ticks;
            return 0;
        case WM_DESTROY:
            if (countFile) {
                if (FILE* file = std::fopen(countFile, "w")) {
                    std::fprintf(file, "%lu\n", ticks);
                    std::fclose(file);
                }
            }
            // Makes GetMessageA return 0, which ends the loop in WinMain.
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = floorProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "FloorWindow";
    RegisterClassA(&windowClass);

    // 459 by 335 is the outer window size, caption and borders included, not the client area.
    const HWND window = CreateWindowExA(
        0, "FloorWindow", "Floor", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        CW_USEDEFAULT, CW_USEDEFAULT, 459, 335, nullptr, nullptr, instance, nullptr);
    // A negative height asks for a character height of 14 pixels; this one font is shared by all
    // the controls.
    const HFONT songTi = CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                     0, 0, 0, 0, "宋体");
    for (const Child& child : children) {
        // Only edit controls get the sunken client edge; no control is given an ID.
        const HWND control =
            CreateWindowExA(std::strcmp(child.windowClass, "EDIT") == 0 ? WS_EX_CLIENTEDGE : 0,
                            child.windowClass, child.text, child.style, child.x, child.y,
                            child.width, child.height, window, nullptr, instance, nullptr);
        // FALSE skips a redraw, since the window is not shown yet.
        SendMessageA(control, WM_SETFONT, WPARAM(songTi), FALSE);
    }
    // Needs exactly three arguments, as in "--timer 30 ticks.txt"; timer 1 on the main window
    // sends its WM_TIMER to floorProcedure every 30 ms.
    if (__argc == 4 && std::strcmp(__argv[1], "--timer") == 0) {
        countFile = __argv[3];
        SetTimer(window, 1, UINT(std::atoi(__argv[2])), nullptr);
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message;
    // Testing "> 0" leaves the loop both on WM_QUIT (0) and on an error (-1).
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // Deleted only after the loop, once the controls using it are gone with their window.
    DeleteObject(songTi);
    return 0;
}
