// The canvas: a band that holds other controls and paints its background colour.

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/label_texts.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

// Handles one message for a canvas whose live control is already known; canvasProcedure calls it
// only inside the toolkit's guard.
LRESULT canvasMessage(HWND window, const LiveControl& control, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    // Messages that forwardsToProgramWindow selects are passed on before any canvas handling, so
    // the notifications of controls placed on the canvas do not stop here.
    if (forwardsToProgramWindow(message)) {
        return forwardToProgramWindow(window, message, wParam, lParam);
    }
    switch (message) {
        case WM_ERASEBKGND:
            // With a back colour, the whole client area is filled with the DC brush set to that
            // colour, and 1 tells the system the background is erased; without one, the default
            // procedure erases.
            if (control.form.backColour) {
                RECT client;
                GetClientRect(window, &client);
                SetDCBrushColor(HDC(wParam), colourRef(*control.form.backColour));
                FillRect(HDC(wParam), &client, HBRUSH(GetStockObject(DC_BRUSH)));
                return 1;
            }
            break;
        case WM_PAINT:
            // paintWithLabelTexts gets the owning window and the default procedure as its painting
            // step.
            return paintWithLabelTexts(window, *control.owner, [&] {
                return DefWindowProcW(window, message, wParam, lParam);
            });
        case WM_LBUTTONDOWN:
            raiseLeftButtonPressed(control, wParam, lParam);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK canvasProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // liveControlOf must see every message, WM_NCCREATE included, because that is where the
    // control is stored; messages before it find no control and get the default procedure.
    const LiveControl* control = liveControlOf(window, message, lParam);
    markBackdrop(window, message);
    if (!control) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Handling runs under guard, labelled with the control's role.
    return control->owner->toolkit.guard(control->form.id.role, [&] {
        return canvasMessage(window, *control, message, wParam, lParam);
    });
}

}  // namespace crumvex::win32
