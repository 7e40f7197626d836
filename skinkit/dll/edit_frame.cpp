/*
 * Repaints an edit box's standard edge in its non-client area through a whole-window DC. The
 * outermost ring becomes the frame colour, which depends on focus, and each inner ring of the edge
 * becomes the field colour.
 */
#include "skinkit/dll/edit_frame.h"

namespace crumvex::skin {

void paintEditFrame(HWND edit, const Palette& palette) {
    const auto style = GetWindowLongPtrW(edit, GWL_STYLE);
    const auto exStyle = GetWindowLongPtrW(edit, GWL_EXSTYLE);
    // The width adds up the standard edges. Example: WS_EX_CLIENTEDGE with WS_BORDER is 3 rings,
    // one of frame and two of field.
    const int edgeWidth = ((exStyle & WS_EX_CLIENTEDGE) ? 2 : 0) + ((style & WS_BORDER) ? 1 : 0) +
                          ((exStyle & WS_EX_STATICEDGE) ? 1 : 0);
    if (edgeWidth == 0) {
        return;
    }
    const WindowDc dc(edit, WindowDc::Area::wholeWindow);
    if (!dc.get()) {
        return;
    }
    RECT ring{};
    GetWindowRect(edit, &ring);
    // Moves the window rectangle to origin 0,0, the coordinates a whole-window DC uses.
    OffsetRect(&ring, -ring.left, -ring.top);
    // One line of frame colour outside; the rest of the standard edge becomes field.
    frameSolid(
        dc.get(), ring,
        palette.colour(GetFocus() == edit ? ColourRole::editFrameFocused : ColourRole::editFrame));
    for (int i = 1; i < edgeWidth; ++i) {
        InflateRect(&ring, -1, -1);
        frameSolid(dc.get(), ring, palette.colour(ColourRole::editField));
    }
}

}  // namespace crumvex::skin
