#include "toolkit/win32/label_texts.h"

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

constexpr UINT drawTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP;

// Half of a length, rounded down also when the length is negative (a text wider than its
// label), so that a centred text moves in whole steps with its label.
LONG floorHalf(LONG length) {
    return length >= 0 ? length / 2 : -((1 - length) / 2);
}

RECT labelPlace(const LiveControl& label) {
    const Rect& place = label.form.place;
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}

// Where the text is drawn: from the label's left edge, or centred on the label.
RECT textRect(const LiveControl& label) {
    RECT rect = labelPlace(label);
    if (label.form.alignment == TextAlignment::centre) {
        rect.left += floorHalf(label.form.place.width - label.textExtent.cx);
    }
    rect.right = rect.left + label.textExtent.cx;
    return rect;
}

// Paints the label's text in the colour its parent gives it, as it would a standard label's:
// the form's colour, or the skin's where the form keeps the platform's default. Whatever the
// parent sets in the device context stays there: every painter sets what it needs. (Saving and
// restoring the context would select the font again each time, and under Wine each selection
// of a font asks the display server's settings afresh.)
// The label's font is selected by the caller.
void paintLabelText(HDC dc, const LiveControl& label) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SendMessageW(GetParent(label.window), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(label.window));
    const std::wstring& text = label.shownText;
    RECT rect = textRect(label);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, drawTextFormat);
}

// Paints the texts of the container's labels that reach into `area`, each selecting its font
// through `useFont`.
template <class UseFont>
void paintLabelTextsIn(HWND container, const LiveWindow& window, HDC dc, const RECT& area,
                       UseFont useFont) {
    for (const auto& control : window.controls) {
        if (!isLabel(*control) || GetParent(control->window) != container) {
            continue;
        }
        const RECT bounds = labelTextBounds(*control);
        RECT overlap;
        if (IsWindowVisible(control->window) && IntersectRect(&overlap, &area, &bounds)) {
            useFont(control->shownFont);
            paintLabelText(dc, *control);
        }
    }
}

// A container that is a standard control (a group box) paints its labels' texts once it and
// whatever decorates it have painted.
LRESULT CALLBACK decoratedContainerProcedure(HWND container, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    auto* control = reinterpret_cast<LiveControl*>(GetWindowLongPtrW(container, GWLP_USERDATA));
    if (!control || !control->labelTextLayer.inChain()) {
        return DefWindowProcW(container, message, wParam, lParam);
    }
    return control->owner->toolkit.guard(control->form.id.role, [&] {
        const auto previous = [&] {
            return control->labelTextLayer.passOn(container, message, wParam, lParam);
        };
        return message == WM_PAINT ? paintWithLabelTexts(container, *control->owner, previous)
                                   : previous();
    });
}

// Whether the container is one the toolkit paints itself: the program window or a canvas.
bool paintedByToolkit(const LiveControl& label, HWND container) {
    if (container == label.owner->window) {
        return true;
    }
    const LiveControl* control = label.owner->toolkit.liveControl(container);
    return control && control->form.kind == ControlKind::canvas;
}

// Paints `area` of a container the toolkit paints into a memory bitmap, its background as its
// procedures (and a skin) erase it, then its labels' texts, and copies that to the screen in one
// go: no invalidation, no paint message, nothing drawn twice on the screen.
void repaintAtOnce(HWND container, const LiveWindow& window, const RECT& area) {
    // The container's own device context where its class keeps one, else one of the cache.
    const WindowDc screen(container, DCX_CLIPSIBLINGS | DCX_CLIPCHILDREN);
    BackBuffer& buffer = window.toolkit.backBuffer();
    const HDC memory = screen.get() ? buffer.prepare(screen.get(), area) : nullptr;
    if (!memory) {
        return;
    }
    SendMessageW(container, WM_ERASEBKGND, WPARAM(memory), 0);
    paintLabelTextsIn(container, window, memory, area,
                      [&buffer](HFONT font) { buffer.useFont(font); });
    BitBlt(screen.get(), area.left, area.top, area.right - area.left, area.bottom - area.top,
           memory, area.left, area.top, SRCCOPY);
}

}  // namespace

bool isLabel(const LiveControl& control) {
    return control.window && (control.form.kind == ControlKind::label ||
                              control.form.kind == ControlKind::transparentLabel);
}

void leaveLabelToItsParent(LiveControl& label) {
    SetWindowRgn(label.window, CreateRectRgn(0, 0, 0, 0), FALSE);
    measureLabelText(label);
}

void measureLabelText(LiveControl& label) {
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    const SelectedObject font(dc.get(), label.shownFont);
    SIZE extent{};
    label.shownText = wideProgramText(label.form.text);
    const std::wstring& text = label.shownText;
    GetTextExtentPoint32W(dc.get(), text.c_str(), int(text.size()), &extent);
    label.textExtent = extent;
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
        RECT area;
        GetRgnBox(update.get(), &area);
        // The cache's device context goes back to its defaults when it is released.
        paintLabelTextsIn(parent, window, dc.get(), area,
                          [&dc](HFONT font) { SelectObject(dc.get(), font); });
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
        if (container && container->standardLayer.inChain() &&
            !container->labelTextLayer.inChain() &&
            container->labelTextLayer.putInFront(container->window, decoratedContainerProcedure,
                                                 MessageText::unicode)) {
            InvalidateRect(container->window, nullptr, TRUE);
        }
    }
}

RECT labelTextBounds(const LiveControl& label) {
    const RECT place = labelPlace(label);
    RECT text = textRect(label);
    // A glyph may reach a pixel past the text's advance.
    InflateRect(&text, 1, 0);
    RECT bounds;
    UnionRect(&bounds, &place, &text);
    return bounds;
}

void repaintLabelText(const LiveControl& label, const RECT& formerBounds) {
    const HWND parent = GetParent(label.window);
    const RECT now = labelTextBounds(label);
    if (paintedByToolkit(label, parent)) {
        RECT both;
        UnionRect(&both, &formerBounds, &now);
        repaintAtOnce(parent, *label.owner, both);
        return;
    }
    InvalidateRect(parent, &formerBounds, TRUE);
    InvalidateRect(parent, &now, TRUE);
    UpdateWindow(parent);
}

}  // namespace crumvex::win32
