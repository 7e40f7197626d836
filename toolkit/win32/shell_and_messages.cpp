// The message box and the shell open action.

#include "toolkit/win32/win32_toolkit.h"

#include <shellapi.h>

#include "toolkit/internal/message_box.h"
#include "toolkit/win32/wide_text.h"

namespace crumvex::win32 {

int Win32Toolkit::messageBox(const Text& text, const Text& caption, unsigned style) {
    const Text& shownCaption = caption.empty() ? defaultMessageBoxCaption() : caption;
    // A box without an owner leaves the platform to pick the window that comes to the front
    // after it, often not ours: the one that was active comes back, and with it its focus.
    const HWND active = GetActiveWindow();
    const int result = messageBoxResult(MessageBoxW(nullptr, wideProgramText(text).c_str(),
                                                    wideProgramText(shownCaption).c_str(),
                                                    messageBoxStyle(style)));
    if (active && findWindow(active) && IsWindowVisible(active)) {
        SetForegroundWindow(active);
        SetActiveWindow(active);
    }
    return result;
}

void Win32Toolkit::shellOpen(const UnicodeText& target) {
    ShellExecuteW(nullptr, L"open", wideChars(target), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace crumvex::win32
