/*
 * Numbers the window's menu entries by position, and maps those positions to command numbers and
 * back.
 */
#include "toolkit/internal/menu_commands.h"

namespace crumvex {

std::vector<MenuEntry> menuEntries(const WindowForm& form) {
    std::vector<MenuEntry> entries;
    for (const MenuForm& menu : form.menus) {
        // The entries point into `form`, so they stay valid only while `form` and its menus are
        // unchanged.
        entries.push_back({&menu, nullptr});
        for (const MenuItemForm& item : menu.items) {
            entries.push_back({&menu, &item});
        }
    }
    return entries;
}

int menuCommand(std::size_t position) {
    return firstMenuCommand + int(position);
}

std::optional<std::size_t> menuEntryPosition(int command, std::size_t entryCount) {
    // Commands below 20000 are rejected first, so the subtraction is never negative when cast;
    // 20003 with 5 entries gives position 3.
    if (command < firstMenuCommand || std::size_t(command - firstMenuCommand) >= entryCount) {
        return std::nullopt;
    }
    return std::size_t(command - firstMenuCommand);
}

}  // namespace crumvex
