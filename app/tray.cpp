#include "app/tray.h"

#include "ids/main_window.h"
#include "resources/blocks.h"

namespace crumvex {

namespace {

constexpr int rightButtonReleased = 3;
const Text downloadPage = "http://pan.example.com/share/link?shareid=2718281828&uk=3141592653";

}  // namespace

void setUpTrayIcon(Toolkit& toolkit) {
    toolkit.setTrayIcon(ids::mainWindow, resources::trayIconFile(), Text("Crumvex"));
}

void removeTrayIcon(Toolkit& toolkit) {
    toolkit.setTrayIcon(ids::mainWindow, {}, std::nullopt);
}

void onTrayEvent(Toolkit& toolkit, int actionCode) {
    if (actionCode == rightButtonReleased) {
        toolkit.popUpMenu(ids::mainWindow, ids::trayMenu);
    }
}

void showMainWindow(Toolkit& toolkit) {
    toolkit.setVisible(ids::mainWindow, true);
}

void hideMainWindow(Toolkit& toolkit) {
    toolkit.setVisible(ids::mainWindow, false);
}

void checkForUpdate(Toolkit& toolkit) {
    toolkit.shellOpen(downloadPage);
}

}  // namespace crumvex
