#pragma once
// The notification-area icon of the main window and its pop-up menu.

#include "cleaning/paths_in_effect.h"
#include "toolkit/files_and_registry_role.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// The last step of created of the main window, and the first of will be destroyed.
void setUpTrayIcon(Windows& windows);
void removeTrayIcon(Windows& windows);

// Releasing the right button over the icon (action code 3) pops up the tray menu.
void onTrayIconClicked(Windows& windows, TrayClick click);

void showMainWindow(Windows& windows);
// Hides the main window; the text of the box the user is in counts as confirmed.
void hideMainWindow(Windows& windows, PathsInEffect& paths);
// Opens the download page, where a newer version would be.
void checkForUpdate(FilesAndRegistry& shell);

}  // namespace crumvex
