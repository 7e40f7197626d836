// The canvas: a band that holds other controls and paints its background colour.

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

LRESULT CALLBACK canvasProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LiveControl* control = liveControlOf(window, message, lParam);
    if (forwardsToProgramWindow(message)) {
        return forwardToProgramWindow(window, message, wParam, lParam);
    }
    if (message == WM_ERASEBKGND && control && control->form.backColour) {
        RECT client;
        GetClientRect(window, &client);
        SetDCBrushColor(HDC(wParam), colourRef(*control->form.backColour));
        FillRect(HDC(wParam), &client, HBRUSH(GetStockObject(DC_BRUSH)));
        return 1;
    }
    if (message == WM_LBUTTONDOWN && control) {
        raiseLeftButtonPressed(*control, wParam, lParam);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace crumvex::win32
