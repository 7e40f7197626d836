/*
 * Drives the preview window through button states, repaint loops, a skin unload and a paint probe,
 * and logs what each shows. startStateDemo and runRepaintLoop act on controls found with
 * control(). runRepaintLoop measures GDI use before and after with two gauges: GetGuiResources,
 * and a count of brushes that can still be made. exerciseAfterUnload is reached from the window
 * procedure after freeSkinLibrary. installFlashProbe must subclass the pressed button before
 * runFlashProbe, because its messages are logged only through that subclass.
 */
#include "skinkit/preview/preview.h"

#include <commctrl.h>

#include "common/win32_handles.h"

namespace crumvex::skin::preview {
namespace {

// Drains every queued message for this thread without blocking, so the measurements and logs that
// follow come after the controls have handled what the earlier steps posted.
void pumpMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// GetWindowRect gives screen coordinates, which is what SetCursorPos wants; a button spanning left
// 300 to right 410 has its centre at x 355.
POINT screenCentreOf(HWND window) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

// The number of GDI objects the process holds right now.
DWORD gdiObjects() {
    return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}

// How many more brushes the process could still make, up to `limit`: a second gauge of GDI
// use where GetGuiResources has nothing to say.
int spareBrushes(int limit) {
    std::vector<HBRUSH> made;
    for (int i = 0; i < limit; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i & 0xFF, 0, 0));
        // The first failed creation ends the count, and every brush made is deleted below, so
        // taking the measurement leaves the process's GDI use as it found it.
        if (!brush) {
            break;
        }
        made.push_back(brush);
    }
    for (HBRUSH brush : made) {
        DeleteObject(brush);
    }
    return static_cast<int>(made.size());
}

}  // namespace

void startStateDemo(HWND window) {
    // wParam TRUE gives the button its pushed look without a click.
    SendMessageA(control(window, kPressedButton), BM_SETSTATE, TRUE, 0);
    SetFocus(control(window, kFocusButton));
    // The mouse moves in from another thread, as a user's would.
    static POINT hoverAt = screenCentreOf(control(window, kHoverButton));
    // The thread routine has no captures, so it converts to a plain function pointer and reaches
    // the target through the static. Moving 3 pixels left and then back makes the cursor truly
    // change position onto the hover button's centre, even if it was already there.
    const HANDLE mover = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            Sleep(300);
            SetCursorPos(hoverAt.x - 3, hoverAt.y);
            Sleep(100);
            SetCursorPos(hoverAt.x, hoverAt.y);
            return 0;
        },
        nullptr, 0, nullptr);
    // Closing the handle does not stop the thread; it only drops this reference, so nothing here
    // waits for the move.
    if (mover) {
        CloseHandle(mover);
    }
    // The hover is logged only as requested because the cursor moves after the thread's delays.
    log("states: pressed, focused, hover requested");
}

void runRepaintLoop(HWND window, int loops) {
    HWND pressed = control(window, kPressedButton);
    HWND hover = control(window, kHoverButton);
    HWND disabled = control(window, kDisabledButton);
    HWND canvasButton = control(window, kCanvasButton);
    // Queued messages are handled first, so the before figures do not count work still pending.
    pumpMessages();
    const DWORD before = gdiObjects();
    const int spareBefore = spareBrushes(200000);
    for (int i = 0; i < loops; ++i) {
        // Each pass flips every state, so consecutive passes differ and each control has something
        // new to repaint.
        const bool odd = i % 2 != 0;
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SendMessageA(pressed, BM_SETSTATE, odd, 0);
        // The move-then-leave pair takes the hover button into and out of its hover look on every
        // pass.
        SendMessageA(hover, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        SendMessageA(hover, WM_MOUSELEAVE, 0, 0);
        SetFocus(control(window, odd ? kFocusButton : kDefaultButton));
        EnableWindow(disabled, odd);
        SetWindowTextA(canvasButton, odd ? "Canvas button" : "Canvas button.");
        if (i % 50 == 0) {  // a new height makes the kit build a new background brush
            SetWindowPos(window, nullptr, 0, 0, 560, odd ? 400 : 401, SWP_NOMOVE | SWP_NOZORDER);
        }
        pumpMessages();
    }
    // Puts the disabled button back to the disabled state the layout gave it, whatever the last
    // pass set.
    EnableWindow(disabled, FALSE);
    const DWORD after = gdiObjects();
    const int spareAfter = spareBrushes(200000);
    log("repaint loops: %d; GetGuiResources GDI objects before %lu after %lu; spare brushes "
        "before %d after %d",
        loops, before, after, spareBefore, spareAfter);
}

// Runs after freeSkinLibrary, inside windowProc's WM_COMMAND handling, so each call reaches
// controls the skin had been handling; the final log line is written only if every step returned.
void exerciseAfterUnload(HWND window) {
    for (int id : {kDefaultButton, kHoverButton, kPressedButton, kFocusButton, kCanvasButton}) {
        HWND button = control(window, id);
        SendMessageA(button, BM_SETSTATE, TRUE, 0);
        SendMessageA(button, BM_SETSTATE, FALSE, 0);
        SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
        SetFocus(button);
    }
    SetWindowTextA(control(window, kWindowEdit), "Typed after unload");
    // A button made after the unload, beside the message box button at the same top of 326.
    CreateWindowExA(0, "Button", "Made after unload", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 160,
                    326, 160, 30, window, nullptr, GetModuleHandleA(nullptr), nullptr);
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpMessages();
    log("after unload: repainted, clicked, focused and created windows without a fault");
}

namespace {

// Row 1 of the probed button, read from the window's surface.
COLORREF probeRow(HWND button) {
    // Without a DC the read gives CLR_INVALID, as a failed GetPixel does; split by GetRValue and
    // the others, it logs as #FFFFFF.
    const WindowDc dc(button);
    return dc.get() ? GetPixel(dc.get(), 12, 1) : CLR_INVALID;
}

// Names the six messages the probe reports; nullptr makes flashProbe pass any other message
// through without a log line.
const char* probedName(UINT message) {
    switch (message) {
        case BM_SETSTATE:
            return "BM_SETSTATE";
        case WM_SETFOCUS:
            return "WM_SETFOCUS";
        case WM_KILLFOCUS:
            return "WM_KILLFOCUS";
        case WM_ENABLE:
            return "WM_ENABLE";
        case WM_SETTEXT:
            return "WM_SETTEXT";
        case BM_SETSTYLE:
            return "BM_SETSTYLE";
        default:
            return nullptr;
    }
}

LRESULT CALLBACK flashProbe(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR) {
    // Row 1 is read before and after the standard procedure, so a difference is paint done inside
    // that message's own handling rather than in a later WM_PAINT.
    const COLORREF before = probeRow(button);
    const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
    if (const char* name = probedName(message)) {
        const COLORREF after = probeRow(button);
        log("flash probe: %-12s row 1 before #%02X%02X%02X, after the standard procedure "
            "#%02X%02X%02X%s",
            name, GetRValue(before), GetGValue(before), GetBValue(before), GetRValue(after),
            GetGValue(after), GetBValue(after), before == after ? "" : "  <- changed");
    }
    return result;
}

}  // namespace

void installFlashProbe(HWND window) {
    // Subclass id 1 and no reference data; flashProbe ignores both.
    SetWindowSubclass(control(window, kPressedButton), flashProbe, 1, 0);
}

void runFlashProbe(HWND window) {
    HWND button = control(window, kPressedButton);
    pumpMessages();
    SendMessageA(button, BM_SETSTATE, TRUE, 0);
    SendMessageA(button, BM_SETSTATE, FALSE, 0);
    // Focusing the button and then moving focus away gives the probe a WM_SETFOCUS and a
    // WM_KILLFOCUS.
    SetFocus(button);
    SetFocus(control(window, kDefaultButton));
    // Each change is made and then undone, so the button ends as it began apart from its new text.
    EnableWindow(button, FALSE);
    EnableWindow(button, TRUE);
    SetWindowTextA(button, "Pressed!");
    // lParam TRUE asks the button to redraw in the new style.
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessageA(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    pumpMessages();
    // Read after the queue is drained, so it shows what any later repaint left.
    const COLORREF settled = probeRow(button);
    log("flash probe: settled row 1 #%02X%02X%02X", GetRValue(settled), GetGValue(settled),
        GetBValue(settled));
}

}  // namespace crumvex::skin::preview
