/*
 * Tests the main window's tray icon and its popup menu through the recording toolkit. The icon is
 * set as the last step of loading and removed as the first step of closing. Only a right click
 * pops up the menu. The menu's entries show or hide the window and open the update page.
 */
#include "app/tray.h"

#include "resources/blocks.h"
#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

class Tray : public MainWindowTest {};

TEST_F(Tray, TheIconIsSetLastInCreatedAndRemovedFirstWhenTheWindowGoes) {
    // The window is loaded directly, not through load(), so that the log still holds every step of
    // loading.
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    // The tray entry logs the byte size of the icon resource and the tooltip text.
    const std::string added =
        "setTrayIcon mainWindow " + std::to_string(resources::trayIconFile().size()) + " Crumvex";
    const auto setUp = std::find(toolkit.log.begin(), toolkit.log.end(), added);
    ASSERT_NE(setUp, toolkit.log.end());
    EXPECT_EQ(*std::prev(setUp), "setDisabled stopButton true") << "after the service state";
    EXPECT_EQ(*std::next(setUp), "show mainWindow") << "the last step before showing";
    EXPECT_EQ(toolkit.trayTooltip(ids::mainWindow), "Crumvex");

    toolkit.log.clear();
    toolkit.closeWindow(ids::mainWindow);
    ASSERT_FALSE(toolkit.log.empty());
    // Removal is logged as an icon of 0 bytes with no tooltip, and it must be the very first step
    // of closing.
    EXPECT_EQ(toolkit.log.front(), "setTrayIcon mainWindow 0 (none)");
    EXPECT_TRUE(toolkit.logged("toolkit removes the tray icon").empty())
        << "nothing left for the toolkit to remove";
}

TEST_F(Tray, OnlyTheRightButtonPopsUpTheMenu) {
    load();
    // A single or double left click must log nothing at all.
    for (const TrayClick click : {TrayClick::left, TrayClick::leftDouble}) {
        toolkit.clickTrayIcon(ids::mainWindow, click);
    }
    EXPECT_TRUE(toolkit.log.empty());
    toolkit.clickTrayIcon(ids::mainWindow, TrayClick::right);
    EXPECT_EQ(toolkit.log, (std::vector<std::string>{"popUpMenu mainWindow 150"}));
}

TEST_F(Tray, MenuItemsShowAndHideTheWindowAndOpenTheDownloadPage) {
    load();
    // Hiding an already hidden window leaves it hidden; only the show entry brings it back.
    toolkit.select(ids::hideWindowItem);
    EXPECT_FALSE(toolkit.windowVisible(ids::mainWindow));
    toolkit.select(ids::hideWindowItem);
    EXPECT_FALSE(toolkit.windowVisible(ids::mainWindow));
    toolkit.select(ids::showWindowItem);
    EXPECT_TRUE(toolkit.windowVisible(ids::mainWindow));
    toolkit.log.clear();
    toolkit.select(ids::checkUpdateItem);
    // The update entry logs exactly one shellOpen of a share link carrying both the shareid and uk
    // parameters.
    ASSERT_EQ(toolkit.log.size(), 1u) << "nothing else happens";
    EXPECT_TRUE(toolkit.log[0].starts_with("shellOpen http://"));
    EXPECT_NE(toolkit.log[0].find("/share/link?shareid="), std::string::npos);
    EXPECT_NE(toolkit.log[0].find("&uk="), std::string::npos);
}

TEST_F(Tray, TheMenuHoldsItsSevenEntriesInOrder) {
    load();
    // The tray menu is the main window's first menu; it is invisible, so it never shows as a menu
    // bar.
    const MenuForm& menu = toolkit.form(ids::mainWindow).menus.at(0);
    EXPECT_EQ(menu.caption, "托盘菜单");
    EXPECT_FALSE(menu.visible) << "no menu bar";
    std::vector<std::string> captions;
    for (const MenuItemForm& item : menu.items) {
        captions.push_back(item.caption);
    }
    // Seven entries: four captions, each pair separated by a "-" separator.
    EXPECT_EQ(captions, (std::vector<std::string>{"显示窗口", "-", "隐藏窗口", "-", "检查更新", "-",
                                                  "关于"}));
}

}  // namespace
}  // namespace crumvex::testing
