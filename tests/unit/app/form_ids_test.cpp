// Every window, control and menu entry of the program has a number and a name of its own across
// all its forms: tests and the Win32 layer find controls by number, and the number alone tells
// two apart.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "about/about_window_form.h"
#include "app/main_window_form.h"
#include "support/recording_toolkit.h"

namespace crumvex::testing {
namespace {

struct Owners {
    std::map<int, std::string> byNumber;
    std::map<std::string_view, int> byName;

    void add(int number, std::string_view role, const std::string& where) {
        EXPECT_NE(number, 0) << where << " has no number";
        EXPECT_FALSE(role.empty()) << where << " has no name";
        const auto [numbered, newNumber] = byNumber.emplace(number, where);
        EXPECT_TRUE(newNumber) << where << " and " << numbered->second << " share " << number;
        const auto [named, newName] = byName.emplace(role, number);
        EXPECT_TRUE(newName) << where << " and number " << named->second << " share the name "
                             << role;
    }

    void addForm(const WindowForm& form) {
        add(form.id.value, form.id.role, std::string(form.id.role));
        for (const auto& control : form.controls) {
            if (control.id.value != 0) {
                add(control.id.value, control.id.role, std::string(control.id.role));
            }
        }
        for (const auto& menu : form.menus) {
            add(menu.id.value, menu.id.role, std::string(menu.id.role));
            for (const auto& item : menu.items) {
                if (!item.isSeparator()) {
                    add(item.id.value, item.id.role, std::string(item.id.role));
                }
            }
        }
    }
};

TEST(FormIds, AreUniqueAcrossAllForms) {
    RecordingToolkit toolkit;
    Program program{toolkit};
    Owners owners;
    owners.addForm(mainWindowForm(program));
    owners.addForm(aboutWindowForm(program.about));
    EXPECT_GT(owners.byNumber.size(), 20u) << "both forms counted";
}

}  // namespace
}  // namespace crumvex::testing
