#include "toolkit/form.h"

#include <gtest/gtest.h>

#include "toolkit/internal/menu_commands.h"
#include "toolkit/internal/message_box.h"

namespace crumvex {
namespace {

ControlForm control(int id, ControlKind kind, int parent = 0) {
    return {.id = ControlId{id}, .kind = kind, .parent = ControlId{parent}};
}

WindowForm windowWith(std::vector<ControlForm> controls) {
    WindowForm form{.id = WindowId{1}};
    form.controls = std::move(controls);
    return form;
}

TEST(FormFault, AcceptsParentsInAnyOrderAndRefusesBrokenForms) {
    using K = ControlKind;
    EXPECT_FALSE(findFormFault(windowWith({control(2, K::groupBox), control(3, K::button, 2)})));
    EXPECT_FALSE(findFormFault(windowWith({control(3, K::label, 4), control(4, K::canvas)})))
        << "a child may be stored before its canvas";

    const std::vector<std::vector<ControlForm>> broken = {
        {control(2, K::button), control(2, K::label)},         // the same number twice
        {control(1, K::button)},                               // the window's own number
        {control(0, K::button)},                               // no number
        {control(20000, K::button)},                           // in the menu command range
        {control(2, K::button, 9)},                            // a parent that does not exist
        {control(2, K::button), control(3, K::label, 2)},      // a parent that is no container
        {control(2, K::canvas, 3), control(3, K::canvas, 2)},  // a cycle
    };
    for (const auto& controls : broken) {
        EXPECT_TRUE(findFormFault(windowWith(controls)));
    }
    WindowForm negative = windowWith({control(2, K::button)});
    negative.controls[0].place.width = -1;
    EXPECT_TRUE(findFormFault(negative));
}

TEST(FormFault, ChecksMenuNumbersButLetsSeparatorsGoUnnumbered) {
    WindowForm form = windowWith({control(2, ControlKind::button)});
    form.menus = {MenuForm{
        .id = MenuId{10},
        .items = {
            {MenuId{11, "a"}, "A", {}}, {{}, "-", {}}, {{}, "-", {}}, {MenuId{12, "b"}, "B", {}}}}};
    EXPECT_FALSE(findFormFault(form));
    form.menus[0].items[3].id = MenuId{2};
    EXPECT_TRUE(findFormFault(form)) << "a menu item with a control's number";
}

TEST(CreationOrder, PutsContainersBeforeTheirControlsAndKeepsFormOrderOtherwise) {
    using K = ControlKind;
    const WindowForm form =
        windowWith({control(5, K::button), control(6, K::label, 8), control(7, K::button),
                    control(8, K::canvas), control(9, K::label, 8)});
    std::vector<int> ids;
    for (const ControlForm* made : creationOrder(form)) {
        ids.push_back(made->id.value);
    }
    EXPECT_EQ(ids, (std::vector<int>{5, 7, 8, 6, 9}));
}

TEST(TabOrder, RearrangesEveryTabStopOnceOrFollowsTheForm) {
    using K = ControlKind;
    auto tabStop = [](int id, int parent = 0) {
        ControlForm stop = control(id, K::button, parent);
        stop.tabStop = true;
        return stop;
    };
    WindowForm form = windowWith(
        {control(2, K::groupBox), tabStop(3, 2), tabStop(4), control(5, K::label), tabStop(6, 2)});
    EXPECT_EQ(tabStopsInOrder(form), (std::vector<ControlId>{{3}, {6}, {4}})) << "creation order";

    form.tabOrder = {{4}, {6}, {3}};
    EXPECT_FALSE(findFormFault(form));
    EXPECT_EQ(tabStopsInOrder(form), form.tabOrder);

    const std::vector<std::vector<ControlId>> broken = {
        {{4}, {6}},            // a tab stop left out
        {{4}, {6}, {3}, {3}},  // one twice
        {{4}, {6}, {3}, {5}},  // a label, which is no tab stop
        {{4}, {6}, {3}, {9}},  // no such control
    };
    for (const auto& order : broken) {
        form.tabOrder = order;
        EXPECT_TRUE(findFormFault(form));
    }
}

TEST(MenuCommands, NumberEveryMenuEntryFrom20000) {
    WindowForm form = windowWith({});
    form.menus = {
        MenuForm{.id = MenuId{10},
                 .items = {{MenuId{11, "a"}, "A", {}}, {{}, "-", {}}, {MenuId{12, "b"}, "B", {}}}}};
    const auto entries = menuEntries(form);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].item, nullptr) << "the top-level menu is entry 0";
    EXPECT_EQ(entries[3].item->id, MenuId{12});
    EXPECT_EQ(menuCommand(3), 20003);
    EXPECT_EQ(menuEntryPosition(20003, entries.size()), 3u);
    EXPECT_EQ(menuEntryPosition(20004, entries.size()), std::nullopt);
    EXPECT_EQ(menuEntryPosition(19999, entries.size()), std::nullopt);
    EXPECT_EQ(menuEntryPosition(1, entries.size()), std::nullopt);
}

TEST(MessageBoxRules, TaskModalUnlessSystemModalAndResultsNumberedFromOk) {
    EXPECT_EQ(messageBoxStyle(65), 65u | 0x2000u);
    EXPECT_EQ(messageBoxStyle(0x1000 | 1), 0x1001u);
    const int platform[] = {1, 2, 3, 4, 5, 6, 7, 0, 10, 11, 99};
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 0, 3, 4, 0};
    for (std::size_t i = 0; i < std::size(platform); ++i) {
        EXPECT_EQ(messageBoxResult(platform[i]), expected[i]) << platform[i];
    }
    EXPECT_EQ(defaultMessageBoxCaption(), "\xD0\xC5\xCF\xA2\xA3\xBA");  // 信息：
}

}  // namespace
}  // namespace crumvex
