/*
 * Finds and drives the windows of another process through window messages. Enumeration callbacks
 * fill a search record handed over through the LPARAM, and each public lookup builds that record,
 * runs the enumeration and returns what was gathered. Text reads, clicks and keys go through sent
 * or posted messages, so they also reach windows owned by other processes. waitForMessageBox joins
 * the lookups with waitUntil polling, then reads the box's caption, text and button captions.
 */
#include "ui.h"

#include <cstring>

#include "wait.h"

namespace crumvex::e2e {

namespace {

// The filter for collectTopLevel: a zero process id, or a null class or caption, lets every window
// through on that point.
struct Search {
    DWORD processId;
    const char* className;
    const char* caption;
    std::vector<HWND> found;
};

// Always returns TRUE, so the enumeration goes on and every match is collected, not just the
// first.
BOOL CALLBACK collectTopLevel(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (search.processId != 0 && owner != search.processId) {
        return TRUE;
    }
    if (search.className && className(window) != search.className) {
        return TRUE;
    }
    if (search.caption && windowText(window) != search.caption) {
        return TRUE;
    }
    search.found.push_back(window);
    return TRUE;
}

struct ControlSearch {
    int id;
    HWND found = nullptr;
};

// Returns FALSE at the first match to stop EnumChildWindows, so with duplicate ids only the first
// one reached is found; found stays null when none matches.
BOOL CALLBACK findById(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<ControlSearch*>(parameter);
    if (GetDlgCtrlID(window) == search.id) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// EnumChildWindows reaches children at every depth, so this gathers all descendants.
BOOL CALLBACK collectChildren(HWND window, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> topLevelWindows(DWORD processId, const char* wantedClass, const char* caption) {
    Search search{processId, wantedClass, caption, {}};
    EnumWindows(collectTopLevel, LPARAM(&search));
    return search.found;
}

std::optional<HWND> findTopLevelWindow(DWORD processId, const char* wantedClass,
                                       const char* caption) {
    const auto found = topLevelWindows(processId, wantedClass, caption);
    if (found.empty()) {
        return std::nullopt;
    }
    return found.front();
}

HWND findControl(HWND window, int controlId) {
    ControlSearch search{controlId};
    EnumChildWindows(window, findById, LPARAM(&search));
    return search.found;
}

std::string windowText(HWND window) {
    // WM_GETTEXT crosses processes; GetWindowTextA would not ask another process's window. As
    // much as Wine carries between processes at ease.
    constexpr std::size_t mostRead = 64 << 10;
    DWORD_PTR length = 0;
    // If the window hangs or the send times out, length stays 0 and the result is empty. Longer
    // texts are cut: for 100000 characters the buffer holds 65537 and at most 65536 are read.
    SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::string buffer(std::min<std::size_t>(length, mostRead) + 1, '\0');
    SendMessageTimeoutA(window, WM_GETTEXT, buffer.size(), LPARAM(buffer.data()), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    // Trims at the first null, since WM_GETTEXT may copy fewer characters than WM_GETTEXTLENGTH
    // reported.
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer;
}

std::string className(HWND window) {
    char buffer[256] = {};
    // Names longer than 255 characters are truncated; on failure the zeroed buffer gives an empty
    // string.
    GetClassNameA(window, buffer, sizeof(buffer));
    return buffer;
}

RECT placeInParent(HWND window) {
    RECT place = outerRect(window);
    // Converts both corners from screen coordinates into the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

RECT outerRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

LONG_PTR style(HWND window) {
    return GetWindowLongPtrA(window, GWL_STYLE);
}
LONG_PTR extendedStyle(HWND window) {
    return GetWindowLongPtrA(window, GWL_EXSTYLE);
}

void click(HWND button) {
    // Posted, not sent, so the call returns before the button's handler runs.
    PostMessageA(button, BM_CLICK, 0, 0);
}

void typeText(HWND control, const std::string& text) {
    for (const char c : text) {
        // The cast to unsigned char keeps GBK bytes of 0x80 and above from sign-extending; lParam
        // 1 is a repeat count of one.
        SendMessageA(control, WM_CHAR, WPARAM(static_cast<unsigned char>(c)), 1);
    }
}

bool pasteText(HWND control, const std::string& text, int timeoutMilliseconds) {
    if (!OpenClipboard(nullptr)) {
        return false;
    }
    EmptyClipboard();
    // If the allocation fails, the clipboard is left empty and the paste is still sent.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        SetClipboardData(CF_TEXT, memory);  // the clipboard owns the memory now
    }
    CloseClipboard();
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(control, WM_PASTE, 0, 0, SMTO_NORMAL, UINT(timeoutMilliseconds),
                               &result) != 0;
}

void focus(HWND control) {
    // A click at client point (2, 2), sent so that it is handled before the call returns.
    SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

namespace {

// Reads the GUI state of the thread that owns the window; if the call fails, the fields stay zero
// and the focus and active windows come back null.
GUITHREADINFO threadInfo(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info;
}

}  // namespace

HWND focusedWindow(HWND window) {
    return threadInfo(window).hwndFocus;
}

HWND activeWindow(HWND window) {
    return threadInfo(window).hwndActive;
}

void pressKey(HWND window, UINT virtualKey) {
    // Falls back to the window itself when its thread has no focused window.
    const HWND target = focusedWindow(window) ? focusedWindow(window) : window;
    const UINT scan = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    // lParam carries a repeat count of 1 and the scan code in bits 16 to 23; the key-up also sets
    // bits 30 and 31 (previous state down, key released).
    PostMessageA(target, WM_KEYDOWN, virtualKey, LPARAM(1 | (scan << 16)));
    PostMessageA(target, WM_KEYUP, virtualKey, LPARAM(1 | (scan << 16) | (3u << 30)));
    // Sent messages overtake posted ones: wait for the key to have its effect on the focus (each
    // key the tests press moves the focus or closes the window).
    waitUntil([&] { return focusedWindow(window) != target; });
}

bool responsive(HWND window, int timeoutMilliseconds) {
    DWORD_PTR result = 0;
    // WM_NULL does nothing, so a reply within the timeout only shows that the thread is taking
    // messages.
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, UINT(timeoutMilliseconds),
                               &result) != 0;
}

std::optional<MessageBoxView> waitForMessageBox(DWORD processId, const char* caption,
                                                int timeoutMilliseconds) {
    std::optional<HWND> box;
    waitUntil(
        [&] {
            // The lookup is repeated on each poll, so a box that appears late is still found.
            box = findTopLevelWindow(processId, "#32770", caption);
            return box && IsWindowVisible(*box);
        },
        timeoutMilliseconds);
    if (!box) {
        return std::nullopt;
    }
    MessageBoxView view;
    view.window = *box;
    view.caption = windowText(*box);
    constexpr int messageTextId = 0xFFFF;
    view.text = windowText(GetDlgItem(*box, messageTextId));
    std::vector<HWND> children;
    EnumChildWindows(*box, collectChildren, LPARAM(&children));
    // Button captions are collected in child enumeration order.
    for (HWND child : children) {
        if (className(child) == "Button") {
            view.buttons.push_back(windowText(child));
        }
    }
    return view;
}

void pressMessageBoxButton(HWND messageBox, int commandId) {
    // lParam is the button's handle, as a real button click sends it; the command id goes in the
    // low word.
    PostMessageA(messageBox, WM_COMMAND, MAKEWPARAM(commandId, BN_CLICKED),
                 LPARAM(GetDlgItem(messageBox, commandId)));
}

}  // namespace crumvex::e2e
