/*
 * Checks a window form and derives the orders in which its controls are made and visited.
 * findFormFault claims the window's number, then each control's, then each menu's and menu item's,
 * all in one set, so a number reused anywhere in the form is a fault. It then walks every parent
 * chain, checks the tab order against the tab stops, and returns the first fault as text naming
 * the offending role. creationOrder walks depth-first from the window (parent 0), and
 * tabStopsInOrder falls back to that walk when the form lists no tab order.
 */
#include "toolkit/form.h"

#include <set>

namespace crumvex {

namespace {

// Control ids share the 16-bit command field with menu commands, which start at 20000.
constexpr int highestId = 19999;

// Only 1 to 19999 is usable: 0 stands for the window as a parent and for an unnamed separator.
bool usable(int id) {
    return id > 0 && id <= highestId;
}

Text fault(const WindowForm& form, std::string_view role, std::string_view what) {
    return "窗体数据有误：" + Text{form.id.role} + "." + Text{role} + " " + Text{what};
}

}  // namespace

const ControlForm* findControlForm(const WindowForm& form, ControlId id) {
    for (const ControlForm& control : form.controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

std::optional<Text> findFormFault(const WindowForm& form) {
    std::set<int> ids;
    // False when the number is out of range or already claimed. For example, control 5 and menu
    // item 5 in one form make the second claim fail.
    const auto claim = [&ids](int id) { return usable(id) && ids.insert(id).second; };
    if (!claim(form.id.value)) {
        return fault(form, form.id.role, "编号重复或无效");
    }
    if (form.place.width < 0 || form.place.height < 0) {
        return fault(form, form.id.role, "尺寸无效");
    }
    for (const ControlForm& control : form.controls) {
        if (!claim(control.id.value)) {
            return fault(form, control.id.role, "编号重复或无效");
        }
        if (control.place.width < 0 || control.place.height < 0) {
            return fault(form, control.id.role, "尺寸无效");
        }
    }
    for (const ControlForm& control : form.controls) {
        // Up the parent chain: every step a container of this form, ending at the window.
        const ControlForm* step = &control;
        // A chain longer than the control count must revisit a control. With A under B and B under
        // A (two controls), depth reaches 2 on the third step and the cycle is reported.
        for (std::size_t depth = 0; step->parent.value != 0; ++depth) {
            step = findControlForm(form, step->parent);
            if (!step || !isContainer(step->kind) || depth == form.controls.size()) {
                return fault(form, control.id.role, "的父控件不是本窗体的容器");
            }
        }
    }
    if (!form.tabOrder.empty()) {
        // Every tab stop once, and nothing that is none: the order only rearranges them.
        std::set<int> listed;
        for (const ControlId id : form.tabOrder) {
            const ControlForm* control = findControlForm(form, id);
            if (!control || !control->tabStop || !listed.insert(id.value).second) {
                return fault(form, form.id.role, "的 Tab 键顺序有误");
            }
        }
        for (const ControlForm& control : form.controls) {
            if (control.tabStop && !listed.contains(control.id.value)) {
                return fault(form, control.id.role, "不在 Tab 键顺序中");
            }
        }
    }
    for (const MenuForm& menu : form.menus) {
        if (!claim(menu.id.value)) {
            return fault(form, menu.id.role, "编号重复或无效");
        }
        for (const MenuItemForm& item : menu.items) {
            // A separator numbered 0 claims nothing. A separator with a number is claimed like any
            // other item.
            const bool unnamedSeparator = item.isSeparator() && item.id.value == 0;
            if (!unnamedSeparator && !claim(item.id.value)) {
                return fault(form, item.id.role, "编号重复或无效");
            }
        }
    }
    return std::nullopt;
}

}  // namespace crumvex

namespace crumvex {

namespace {

void appendChildren(const WindowForm& form, ControlId parent, std::size_t depth,
                    std::vector<const ControlForm*>& order) {
    // The same bound as in findFormFault stops the recursion on a cycle.
    if (depth > form.controls.size()) {
        return;  // a cycle, which findFormFault reports
    }
    for (const ControlForm& control : form.controls) {
        // Matches by number only, since the equality operator ignores the role.
        if (control.parent == parent) {
            order.push_back(&control);
            if (isContainer(control.kind)) {
                appendChildren(form, control.id, depth + 1, order);
            }
        }
    }
}

}  // namespace

std::vector<const ControlForm*> creationOrder(const WindowForm& form) {
    std::vector<const ControlForm*> order;
    appendChildren(form, ControlId{0}, 0, order);
    return order;
}

std::vector<ControlId> tabStopsInOrder(const WindowForm& form) {
    // Returned as given, relying on findFormFault to have checked it.
    if (!form.tabOrder.empty()) {
        return form.tabOrder;
    }
    std::vector<ControlId> stops;
    for (const ControlForm* control : creationOrder(form)) {
        if (control->tabStop) {
            stops.push_back(control->id);
        }
    }
    return stops;
}

}  // namespace crumvex
