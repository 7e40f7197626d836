#include "app/tray.h"

#include "ids/main_window.h"
#include "resources/blocks.h"

namespace crumvex {

namespace {

constexpr int rightButtonReleased = 3;
const Text downloadPage = "http://pan.example.com/share/link?shareid=2718281828&uk=3141592653";

}  // namespace

void setUpTrayIcon(Windows& windows) {
    windows.setTrayIcon(ids::mainWindow, resources::trayIconFile(), Text("Crumvex"));
}

void removeTrayIcon(Windows& windows) {
    windows.setTrayIcon(ids::mainWindow, {}, std::nullopt);
}

void onTrayEvent(Windows& windows, int actionCode) {
    if (actionCode == rightButtonReleased) {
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
