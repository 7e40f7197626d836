/*
 * Puts text into another process's edit box in one of several ways and times how long the box
 * takes to deal with it. enterText first fills the clipboard for the paste ways, then focuses the
 * box and sets its selection. After that it sends messages, synthesises keys or drives the box's
 * context menu. For the ways that give no reply, it follows up with a Home key and polls the
 * selection, or the text of an empty box, until the box has handled the entry. The time comes from
 * the performance counter and starts with the entry itself.
 */
#include "text_entry.h"

#include <climits>
#include <cstring>

#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {

namespace {

bool toClipboard(const std::string& text) {
    // With a null owner the clipboard is tied to no window; when another process holds it open,
    // opening fails and nothing changes.
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    bool put = false;
    // One more byte for the terminating NUL that CF_TEXT requires.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        put = SetClipboardData(CF_TEXT, memory) != nullptr;  // the clipboard owns the memory now
    }
    CloseClipboard();
    return put;
}

double since(const LARGE_INTEGER& start) {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // Converts counter ticks to milliseconds: 2,500,000 ticks at 10,000,000 per second give 250.
    return double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

bool sent(HWND box, UINT message, WPARAM wParam, LPARAM lParam, int timeoutMilliseconds) {
    DWORD_PTR result = 0;
    // A hung or vanished box makes the call return zero after the timeout instead of blocking the
    // driver.
    return SendMessageTimeoutA(box, message, wParam, lParam, SMTO_NORMAL, UINT(timeoutMilliseconds),
                               &result) != 0;
}

void keyEvent(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = WORD(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    // Insert and Home get the extended flag, marking the dedicated keys rather than their
    // numeric-keypad twins.
    const bool extended = key == VK_INSERT || key == VK_HOME;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    SendInput(1, &input, sizeof(input));
}

}  // namespace

const char* nameOf(TextEntry way) {
    switch (way) {
        case TextEntry::typing:
            return "typing";
        case TextEntry::pasteMessage:
            return "WM_PASTE";
        case TextEntry::shiftInsert:
            return "Shift+Insert";
        case TextEntry::controlV:
            return "Ctrl+V";
        case TextEntry::contextMenuPaste:
            return "the context menu's paste";
        case TextEntry::replaceSelection:
            return "EM_REPLACESEL";
        case TextEntry::setText:
            return "WM_SETTEXT";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

bool enterText(HWND box, TextEntry way, const std::string& text, double& milliseconds,
               int timeoutMilliseconds) {
    const bool pasted = way == TextEntry::pasteMessage || way == TextEntry::shiftInsert ||
                        way == TextEntry::controlV || way == TextEntry::contextMenuPaste;
    if (pasted && !toClipboard(text)) {
        return false;
    }
    focus(box);
    // Typed text goes after the box's text; any other replaces it whole.
    const WPARAM from = way == TextEntry::typing ? WPARAM(INT_MAX) : 0;
    // Selecting from INT_MAX to INT_MAX puts the caret at the end; selecting from 0 to INT_MAX
    // covers the whole text, which the entry then replaces.
    if (!sent(box, EM_SETSEL, from, LPARAM(INT_MAX), timeoutMilliseconds)) {
        return false;
    }
    const std::string before = windowText(box);
    // The keys and the menu return nothing: the Home key sent after them marks the entry handled
    // once it has moved the caret to the start, taken or refused alike. An empty box has its caret
    // there already, so for it only a changed text tells.
    const auto handled = [&] {
        if (before.empty()) {
            return windowText(box) != before;
        }
        // Starting at 1, a failed query never reads as a caret at position 0.
        DWORD selectionStart = 1;
        DWORD selectionEnd = 1;
        DWORD_PTR result = 0;
        SendMessageTimeoutA(box, EM_GETSEL, WPARAM(&selectionStart), LPARAM(&selectionEnd),
                            SMTO_NORMAL, 1000, &result);
        return selectionStart == 0 && selectionEnd == 0;
    };
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    bool taken = false;
    switch (way) {
        case TextEntry::typing:
            taken = true;
            for (const char c : text) {
                // After the first character that is not taken, && skips sending the rest.
                taken = taken && sent(box, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1,
                                      timeoutMilliseconds);
            }
            break;
        case TextEntry::pasteMessage:
            taken = sent(box, WM_PASTE, 0, 0, timeoutMilliseconds);
            break;
        case TextEntry::shiftInsert:
        case TextEntry::controlV: {
            // Keys go to the window that has the keyboard: the box's, brought to the front.
            SetForegroundWindow(GetAncestor(box, GA_ROOT));
            waitUntil([&] { return GetForegroundWindow() == GetAncestor(box, GA_ROOT); }, 2000);
            focus(box);
            // Focus and selection are set again after the window comes forward. The clock restarts
            // so that the wait for the foreground is not counted.
            sent(box, EM_SETSEL, from, LPARAM(INT_MAX), timeoutMilliseconds);
            QueryPerformanceCounter(&start);
            const WORD modifier = way == TextEntry::shiftInsert ? VK_SHIFT : VK_CONTROL;
            const WORD key = way == TextEntry::shiftInsert ? VK_INSERT : WORD('V');
            keyEvent(modifier, false);
            keyEvent(key, false);
            keyEvent(key, true);
            keyEvent(modifier, true);
            keyEvent(VK_HOME, false);
            keyEvent(VK_HOME, true);
            taken = waitUntil(handled, timeoutMilliseconds);
            break;
        }
        case TextEntry::contextMenuPaste: {
            // Coordinates of -1,-1 ask for the menu as if from the keyboard, so it opens at the
            // box rather than at the pointer.
            PostMessageA(box, WM_CONTEXTMENU, WPARAM(box), MAKELPARAM(-1, -1));
            DWORD processId = 0;
            GetWindowThreadProcessId(box, &processId);
            // The menu is a top-level window of the box's process, so it is looked for by that
            // process's id.
            const auto menu = waitForPopUpMenu(processId, timeoutMilliseconds);
            if (!menu) {
                return false;
            }
            QueryPerformanceCounter(&start);
            // The paste entry by its mnemonic, as the menu's keyboard takes it; the box pastes
            // once its menu is gone.
            PostMessageA(*menu, WM_CHAR, 'p', 0);
            // The result of this wait is ignored; the Home check below decides whether the paste
            // was handled.
            waitUntil([&] { return !IsWindow(*menu) || !IsWindowVisible(*menu); },
                      timeoutMilliseconds);
            // Posted straight to the box rather than typed, so it does not depend on which window
            // has the keyboard.
            PostMessageA(box, WM_KEYDOWN, VK_HOME, 0x01470001);
            PostMessageA(box, WM_KEYUP, VK_HOME, LPARAM(0xC1470001));
            taken = waitUntil(handled, timeoutMilliseconds);
            break;
        }
        case TextEntry::replaceSelection:
            // TRUE lets the replacement be undone.
            taken = sent(box, EM_REPLACESEL, TRUE, LPARAM(text.c_str()), timeoutMilliseconds);
            break;
        case TextEntry::setText:
            taken = sent(box, WM_SETTEXT, 0, LPARAM(text.c_str()), timeoutMilliseconds);
            break;
    }
    // For the sent messages this covers the call alone. For keys and the menu it runs until the
    // handled check succeeds or times out.
    milliseconds = since(start);
    return taken;
}

}  // namespace crumvex::e2e
