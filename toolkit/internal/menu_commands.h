#pragma once
// Command numbers of pop-up menu items: 20000 plus the entry's position among the window's
// menu entries (each top-level menu, then its items, form order).

#include <optional>
#include <vector>

#include "toolkit/form.h"

namespace crumvex {

inline constexpr int firstMenuCommand = 20000;

struct MenuEntry {
    const MenuForm* menu = nullptr;      // the top-level menu the entry belongs to
    const MenuItemForm* item = nullptr;  // none for the top-level menu itself
};

// The window's menu entries in the order that gives their positions.
std::vector<MenuEntry> menuEntries(const WindowForm& form);

int menuCommand(std::size_t position);
// The position of the entry a command number stands for, if it is one of the entries.
std::optional<std::size_t> menuEntryPosition(int command, std::size_t entryCount);

}  // namespace crumvex
