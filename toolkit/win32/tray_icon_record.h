#pragma once
// The notification-area icon a window keeps: the record handed to the shell and the current
// icon handle (none: no icon is shown).

#include <windows.h>
#include <shellapi.h>

#include <optional>

#include "toolkit/text.h"
#include "common/win32_handles.h"

namespace crumvex::win32 {

struct TrayIconRecord {
    NOTIFYICONDATAW data{};
    UniqueIcon icon;

    bool shown() const { return bool(icon); }
};

// Sets, replaces or (no bytes, or bytes that are no icon file) removes the window's icon.
void updateTrayIcon(HWND window, TrayIconRecord& record, ByteView iconFile,
                    const std::optional<Text>& tooltip);

// Adds the icon again after the taskbar has been restarted.
void restoreTrayIcon(TrayIconRecord& record);

}  // namespace crumvex::win32
