#include "toolkit/win32/label_texts.h"

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/win32_toolkit.h"
#include "toolkit/win32/window_text.h"

namespace crumvex::win32 {

namespace {

UINT drawTextFormat(const LiveControl& label) {
    const UINT alignment = label.form.alignment == TextAlignment::centre ? DT_CENTER : DT_LEFT;
    return alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;
}

RECT placeInParent(const LiveControl& label) {
    RECT place;
    GetWindowRect(label.window, &place);
    MapWindowPoints(nullptr, GetParent(label.window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

// The colour the parent gives the label, as it would for a standard label: the form's colour,
// or the skin's where the form keeps the platform's default.
COLORREF textColourOf(HDC dc, const LiveControl& label) {
    const SavedDcState restore(dc);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SendMessageA(GetParent(label.window), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(label.window));
    return GetTextColor(dc);
}

void paintLabelText(HDC dc, const LiveControl& label) {
    if (!IsWindowVisible(label.window)) {
        return;
    }
    const Text text = windowText(label.window);
    RECT place = placeInParent(label);
    const COLORREF colour = textColourOf(dc, label);
    SelectedObject font(dc, label.shownFont);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextA(dc, text.c_str(), int(text.size()), &place, drawTextFormat(label));
}

// A container that is a standard control (a group box) paints its labels' texts once it and
// whatever decorates it have painted.
LRESULT CALLBACK decoratedContainerProcedure(HWND container, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* control = reinterpret_cast<LiveControl*>(GetWindowLongPtrA(container, GWLP_USERDATA));
    if (!control || !control->decoratedProcedure) {
        return DefWindowProcA(container, message, wParam, lParam);
    }
    return control->owner->toolkit.guard(control->form.id.role, [&] {
        const auto previous = [&] {
            return CallWindowProcA(control->decoratedProcedure, container, message, wParam, lParam);
        };
        return message == WM_PAINT ? paintWithLabelTexts(container, *control->owner, previous)
                                   : previous();
    });
}

}  // namespace

bool isLabel(const LiveControl& control) {
    return control.window && (control.form.kind == ControlKind::label ||
                              control.form.kind == ControlKind::transparentLabel);
}

void leaveLabelToItsParent(const LiveControl& label) {
    SetWindowRgn(label.window, CreateRectRgn(0, 0, 0, 0), FALSE);
}

LRESULT paintWithLabelTexts(HWND parent, const LiveWindow& window,
                            const std::function<LRESULT()>& paint) {
    const UniqueRegion update{CreateRectRgn(0, 0, 0, 0)};
    const bool anything = GetUpdateRgn(parent, update.get(), FALSE) > NULLREGION;
    const LRESULT result = paint();
    if (!anything) {
        return result;
    }
    // A text reaching past its label never paints over the controls beside it.
    const WindowDc dc(parent, DCX_CACHE | DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
    if (dc.get()) {
        SelectClipRgn(dc.get(), update.get());
        for (const auto& control : window.controls) {
            if (isLabel(*control) && GetParent(control->window) == parent) {
                paintLabelText(dc.get(), *control);
            }
        }
    }
    return result;
}

void paintLabelTextsOverDecorations(LiveWindow& window) {
    for (const auto& control : window.controls) {
        if (!isLabel(*control)) {
            continue;
        }
        // The window and the canvas are classes of the toolkit, whose painting comes last.
        LiveControl* container = window.toolkit.liveControl(GetParent(control->window));
        if (container && container->standardProcedure && !container->decoratedProcedure) {
            container->decoratedProcedure = WNDPROC(SetWindowLongPtrA(
                container->window, GWLP_WNDPROC, LONG_PTR(decoratedContainerProcedure)));
            InvalidateRect(container->window, nullptr, TRUE);
        }
    }
}

RECT labelTextBounds(const LiveControl& label) {
    RECT place = placeInParent(label);
    const Text text = windowText(label.window);
    const WindowDc screen(nullptr);
    RECT textRect = place;
    {
        SelectedObject font(screen.get(), label.shownFont);
        DrawTextA(screen.get(), text.c_str(), int(text.size()), &textRect,
                  drawTextFormat(label) | DT_CALCRECT);
    }
    // DT_CALCRECT keeps the left edge; a centred text reaches out on both sides.
    const LONG width = textRect.right - textRect.left;
    if (label.form.alignment == TextAlignment::centre) {
        const LONG middle = (place.left + place.right) / 2;
        textRect.left = middle - width / 2 - 1;
        textRect.right = middle + width / 2 + 1;
    }
    RECT bounds;
    UnionRect(&bounds, &place, &textRect);
    return bounds;
}

void repaintLabelText(const LiveControl& label, const RECT& formerBounds) {
    const HWND parent = GetParent(label.window);
    const RECT now = labelTextBounds(label);
    InvalidateRect(parent, &formerBounds, TRUE);
    InvalidateRect(parent, &now, TRUE);
}

}  // namespace crumvex::win32
