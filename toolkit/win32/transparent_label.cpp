// The transparent label: its text is painted by the window it lies in (label_texts.cpp), so the
// label itself draws nothing and the parent shows through everywhere.

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

// Its region is empty, so nothing ever needs painting; the default procedure validates.
std::optional<LRESULT> labelMessage(HWND, const LiveControl&, UINT, WPARAM, LPARAM) {
    return std::nullopt;
}

}  // namespace

LRESULT CALLBACK transparentLabelProcedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    return seeThroughProcedure(window, message, wParam, lParam, labelMessage);
}

}  // namespace crumvex::win32
