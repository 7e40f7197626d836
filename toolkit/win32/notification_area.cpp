// The notification-area icon and the pop-up menu.

#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

void Win32Toolkit::setTrayIcon(WindowId id, ByteView iconFile, const std::optional<Text>& tooltip) {
    if (LiveWindow* window = findWindow(id)) {
        updateTrayIcon(window->window, window->trayIcon, iconFile, tooltip);
    }
}

void Win32Toolkit::popUpMenu(WindowId id, MenuId menuId, std::optional<int> x,
                             std::optional<int> y) {
    LiveWindow* window = findWindow(id);
    if (!window) {
        return;
    }
    const auto& entries = window->menuEntries;
    const UniqueMenu popUp{CreatePopupMenu()};
    UINT itemCount = 0;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const MenuItemForm* item = entries[position].item;
        if (!item || entries[position].menu->id != menuId) {
            continue;
        }
        if (item->isSeparator()) {
            AppendMenuW(popUp.get(), MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(popUp.get(), MF_STRING, UINT_PTR(menuCommand(position)),
                        wideProgramText(item->caption).c_str());
        }
        ++itemCount;
    }
    if (itemCount == 0) {
        return;  // not a menu of this window, or nothing under it
    }
    POINT point{};
    GetCursorPos(&point);
    point.x = x.value_or(point.x + 3);
    point.y = y.value_or(point.y + 3);
    // A menu tracked for a notification icon only closes on a click elsewhere when its owner
    // is the foreground window, and the platform asks for a message posted after it.
    SetForegroundWindow(window->window);
    TrackPopupMenu(popUp.get(), TPM_RIGHTBUTTON, point.x, point.y, 0, window->window, nullptr);
    PostMessageW(window->window, WM_NULL, 0, 0);
}

void Win32Toolkit::raiseSelected(LiveWindow& window, int command) {
    const auto position = menuEntryPosition(command, window.menuEntries.size());
    if (!position) {
        return;
    }
    if (const MenuItemForm* item = window.menuEntries[*position].item) {
        raise("菜单命令", item->selected);
    }
}

}  // namespace crumvex::win32
