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

std::optional<LRESULT> labelMessage(HWND window, const LiveControl& control, UINT message,
                                    WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            paintText(window, control);
            return 0;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

LRESULT CALLBACK transparentLabelProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    return seeThroughProcedure(window, message, wParam, lParam, labelMessage);
}

}  // namespace crumvex::win32
