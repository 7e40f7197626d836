#pragma once
// The notification-area icon of the main window and its pop-up menu.

#include "app/program.h"

namespace crumvex {

// The last step of created of the main window, and the first of will be destroyed.
void setUpTrayIcon(Toolkit& toolkit);
void removeTrayIcon(Toolkit& toolkit);

// Releasing the right button over the icon (action code 3) pops up the tray menu.
void onTrayEvent(Toolkit& toolkit, int actionCode);

void showMainWindow(Toolkit& toolkit);
void hideMainWindow(Toolkit& toolkit);
// Opens the download page, where a newer version would be.
void checkForUpdate(Toolkit& toolkit);

}  // namespace crumvex
