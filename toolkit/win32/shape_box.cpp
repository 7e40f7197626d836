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
    // These are declared after the pen, so they are destroyed before it, and the pen is deleted
    // only after they are gone.
    SelectedObject usePen(paint.dc(), pen.get());
    SelectedObject noFill(paint.dc(), GetStockObject(NULL_BRUSH));
    // With NULL_BRUSH selected, Rectangle draws only the pen's 1-pixel line along the client edge.
    Rectangle(paint.dc(), client.left, client.top, client.right, client.bottom);
}

std::optional<LRESULT> shapeMessage(HWND window, const LiveControl& control, UINT message, WPARAM,
                                    LPARAM) {
    // Only WM_PAINT is handled; nullopt hands every other message to seeThroughProcedure.
    if (message == WM_PAINT) {
        paintOutline(window, control);
        return 0;
    }
    return std::nullopt;
}

}  // namespace

LRESULT CALLBACK shapeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return seeThroughProcedure(window, message, wParam, lParam, shapeMessage);
}

}  // namespace crumvex::win32
