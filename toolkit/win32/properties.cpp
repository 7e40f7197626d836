// Control properties.

#include "toolkit/win32/label_texts.h"
#include "toolkit/win32/picture_box.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

// The control's outer rectangle within its parent's client area.
RECT placeInParent(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    // The rectangle's two corners are mapped as two POINTs, from screen coordinates to the
    // parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

}  // namespace

int Win32Toolkit::left(ControlId id) {
    const LiveControl& live = control(id);
    // A label's place is the toolkit's record: its window stays where it was made.
    return live.window && !isLabel(live) ? int(placeInParent(live.window).left)
                                         : live.form.place.left;
}

void Win32Toolkit::setLeft(ControlId id, int left) {
    LiveControl& live = control(id);
    // The label's old text bounds are taken before its record moves, because afterwards they would
    // give the new place.
    if (isLabel(live)) {
        const RECT textBefore = labelTextBounds(live);
        live.form.place.left = left;
        repaintLabelText(live, textBefore);
        return;
    }
    // A control without a window only keeps the number, and left() returns it from the record.
    if (!live.window) {
        live.form.place.left = left;
        return;
    }
    // The current top is kept from the parent-relative rectangle; SWP_NOSIZE makes the zero width
    // and height count for nothing.
    SetWindowPos(live.window, nullptr, left, int(placeInParent(live.window).top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Painting runs now, the parent first and then the control, instead of waiting for the message
    // queue.
    UpdateWindow(GetParent(live.window));
    UpdateWindow(live.window);
}

int Win32Toolkit::width(ControlId id) {
    const LiveControl& live = control(id);
    if (!live.window || isLabel(live)) {
        return live.form.place.width;
    }
    // GetWindowRect gives the outer rectangle, so the width includes the border.
    RECT outer;
    GetWindowRect(live.window, &outer);
    return int(outer.right - outer.left);
}

bool Win32Toolkit::disabled(ControlId id) {
    const LiveControl& live = control(id);
    // A control without a window counts as enabled.
    return live.window && !IsWindowEnabled(live.window);
}

void Win32Toolkit::setDisabled(ControlId id, bool disabled) {
    if (const HWND window = control(id).window) {
        EnableWindow(window, !disabled);
    }
}

Text Win32Toolkit::text(ControlId id) {
    const LiveControl& live = control(id);
    // A label's text is the toolkit's record, as its place is; a box's is what the user typed.
    return live.window && !isLabel(live) ? programTextOf(windowText(live.window)) : live.form.text;
}

void Win32Toolkit::setText(ControlId id, const Text& text) {
    LiveControl& live = control(id);
    if (isLabel(live)) {
        const RECT textBefore = labelTextBounds(live);
        live.form.text = text;
        // The label's window gets the same text too, and the new text is measured before the
        // repaint, which also uses the bounds from before.
        SetWindowTextW(live.window, wideProgramText(text).c_str());
        measureLabelText(live);
        repaintLabelText(live, textBefore);
    } else if (live.window) {
        SetWindowTextW(live.window, wideProgramText(text).c_str());
    } else {
        live.form.text = text;
    }
}

Path Win32Toolkit::path(ControlId box) {
    const HWND window = control(box).window;
    // The path is read as Unicode without going through program text; a control without a window
    // gives an empty path.
    return window ? unicodeOf(windowText(window)) : Path{};
}

void Win32Toolkit::setPath(ControlId box, const Path& path) {
    if (const HWND window = control(box).window) {
        SetWindowTextW(window, wideChars(path));
    }
}

void Win32Toolkit::setPeriod(ControlId id, int milliseconds) {
    LiveControl& timer = control(id);
    // A negative period becomes 0, which means stopped. For example, -5 on a stopped timer returns
    // at once, while 500 → 250 kills the timer and sets it again.
    const int period = milliseconds < 0 ? 0 : milliseconds;
    if (period == timer.period) {
        return;  // a running countdown is not restarted
    }
    // The timer id is the control's id on its owner window, the same pair stopAllTimers kills.
    const auto timerId = UINT_PTR(id.value);
    KillTimer(timer.owner->window, timerId);
    timer.period = period;
    if (period > 0) {
        SetTimer(timer.owner->window, timerId, UINT(period), nullptr);
    }
}

void Win32Toolkit::focus(ControlId id) {
    const HWND window = control(id).window;
    if (!window) {
        return;
    }
    SetFocus(window);
    if (control(id).form.kind == ControlKind::editBox) {
        // EM_SETSEL with 0 and -1 selects all the text, so typing replaces it.
        SendMessageW(window, EM_SETSEL, 0, -1);
    }
}

bool Win32Toolkit::hasFocus(ControlId id) {
    const HWND window = control(id).window;
    return window && GetFocus() == window;
}

void Win32Toolkit::setPicture(ControlId id, ByteView imageFile) {
    if (const auto& picture = control(id).picture) {
        picture->setPicture(imageFile);
    }
}

void Win32Toolkit::showWebPicture(ControlId id, const Text& address) {
    // The web read runs before the control is looked up, so it happens even when the control has
    // no picture.
    auto picture = webReads_.readPicture(*this, address);
    if (const auto& box = control(id).picture) {
        box->showPicture(std::move(picture));
    }
}

}  // namespace crumvex::win32
