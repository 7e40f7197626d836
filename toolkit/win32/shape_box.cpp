// The shape box: a rectangle outlined with a solid 1-pixel line, not filled.

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

void paintOutline(HWND window, const LiveControl& control) {
    PaintScope paint(window);
    if (!control.form.outline) {
        return;
    }
    RECT client;
    GetClientRect(window, &client);
    const UniquePen pen{CreatePen(PS_SOLID, 1, colourRef(*control.form.outline))};
    SelectedObject usePen(paint.dc(), pen.get());
    SelectedObject noFill(paint.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(paint.dc(), client.left, client.top, client.right, client.bottom);
}

}  // namespace

LRESULT CALLBACK shapeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LiveControl* control = liveControlOf(window, message, lParam);
    switch (message) {
        case WM_ERASEBKGND:
            eraseThroughParent(window, HDC(wParam));
            return 1;
        case WM_PAINT:
            if (control) {
                paintOutline(window, *control);
                return 0;
            }
            break;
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
