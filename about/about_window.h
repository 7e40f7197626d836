#pragma once
// The About window: opened from the tray menu, a sliding welcome line, the support account's
// online status fetched as a picture, and a chat link on that picture.

#include "toolkit/files_and_registry_role.h"
#include "toolkit/web_role.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// What the About window keeps for the whole program: the one program-wide text, which way its
// welcome line moves, and the roles its handlers use: the windows, the web and the shell.
struct AboutWindow {
    Windows& windows;
    Web& web;
    FilesAndRegistry& shell;
    Text marqueeDirection;  // "左" or "右"; empty until the window first opens
};

// The tray menu's "关于": shows the main window, then opens the About window modally and
// returns once it has been closed.
void openAboutWindow(AboutWindow& about);

// created of the About window: the welcome line starts moving left, the status picture is
// fetched and shown.
void aboutWindowCreated(AboutWindow& about);
// Each tick of the marquee timer: hides the main window and moves the welcome line on.
void moveMarquee(AboutWindow& about);
// Pressing on the status picture opens a chat with the support account.
void openSupportChat(FilesAndRegistry& shell);

// The web addresses of the presence service.
Text presenceAddress();
Text chatAddress();

}  // namespace crumvex
