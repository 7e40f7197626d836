// The transparent label: draws only its text; its parent shows through everywhere else.

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/window_classes.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

void paintText(HWND window, const LiveControl& control) {
    PaintScope paint(window);
    const HDC dc = paint.dc();
    RECT client;
    GetClientRect(window, &client);
    SelectedObject font(dc, controlFont(control));
    SetBkMode(dc, TRANSPARENT);
    const ControlForm& form = control.form;
    SetTextColor(dc, form.textColour ? colourRef(*form.textColour) : GetSysColor(COLOR_BTNTEXT));
    const UINT alignment = form.alignment == TextAlignment::centre ? DT_CENTER : DT_LEFT;
    const Text text = windowText(window);
    DrawTextA(dc, text.c_str(), int(text.size()), &client,
              alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

LRESULT CALLBACK transparentLabelProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    const LiveControl* control = liveControlOf(window, message, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            eraseThroughParent(window, HDC(wParam));
            return 1;
        case WM_PAINT:
            if (control) {
                paintText(window, *control);
                return 0;
            }
            break;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_LBUTTONDOWN:
            if (control) {
                raiseLeftButtonPressed(*control, wParam, lParam);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace crumvex::win32
