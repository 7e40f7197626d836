/*
 * Drives the main window's notification-area icon: the icon is set when the window is created and
 * cleared when it closes, a right click pops up the tray menu, and the menu's entries show or hide
 * the window or hand the download page to the shell.
 */
#include "app/tray.h"

#include "ids/main_window.h"
#include "resources/blocks.h"

namespace crumvex {

namespace {

const Text downloadPage = "http://pan.example.com/share/link?shareid=2718281828&uk=3141592653";

}  // namespace

void setUpTrayIcon(Windows& windows) {
    windows.setTrayIcon(ids::mainWindow, resources::trayIconFile(), Text("Crumvex"));
}

void removeTrayIcon(Windows& windows) {
    windows.setTrayIcon(ids::mainWindow, {}, std::nullopt);
}

void onTrayIconClicked(Windows& windows, TrayClick click) {
    // Any other click does nothing.
    if (click == TrayClick::right) {
        windows.popUpMenu(ids::mainWindow, ids::trayMenu);
    }
}

void showMainWindow(Windows& windows) {
    windows.setVisible(ids::mainWindow, true);
}

void hideMainWindow(Windows& windows, PathsInEffect& paths) {
    // Hiding the window is the user's word that the box's text is finished.
    paths.confirmFocused(windows);
    windows.setVisible(ids::mainWindow, false);
}

void checkForUpdate(FilesAndRegistry& shell) {
    shell.shellOpen(unicodeText(downloadPage));
}

}  // namespace crumvex
