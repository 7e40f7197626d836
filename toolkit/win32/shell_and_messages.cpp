// The message box and the shell open action.

#include "toolkit/win32/win32_toolkit.h"

#include <shellapi.h>

#include "toolkit/message_box.h"

namespace crumvex::win32 {

int Win32Toolkit::messageBox(const Text& text, const Text& caption, unsigned style) {
    const Text& shownCaption = caption.empty() ? defaultMessageBoxCaption() : caption;
    return messageBoxResult(
        MessageBoxA(nullptr, text.c_str(), shownCaption.c_str(), messageBoxStyle(style)));
}

void Win32Toolkit::shellOpen(const Text& target) {
    ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace crumvex::win32
