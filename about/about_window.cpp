#include "about/about_window.h"

#include "about/about_window_form.h"
#include "about/marquee.h"
#include "ids/about_window.h"
#include "ids/main_window.h"

namespace crumvex {

namespace {

// The presence and chat service, and the support account that both addresses carry.
const Text presenceHost = "http://im.example.net";
const Text supportAccount = "800012345";

}  // namespace

Text presenceAddress() {
    return presenceHost + "/pa?p=2:" + supportAccount + ":50";
}

Text chatAddress() {
    return presenceHost + "/msgrd?v=3&uin=" + supportAccount + "&site=qq&menu=yes";
}

void openAboutWindow(AboutWindow& about) {
    about.windows.setVisible(ids::mainWindow, true);
    about.windows.loadWindow(aboutWindowForm(about), Loading::modal);
}

void aboutWindowCreated(AboutWindow& about) {
    about.marqueeDirection = marqueeLeft();
    // The read and the picture of its answer, in one bounded step: a failed read, or bytes that
    // are no picture, leave the box empty.
    about.web.showWebPicture(ids::statusPicture, presenceAddress());
}

void moveMarquee(AboutWindow& about) {
    Windows& windows = about.windows;
    windows.setVisible(ids::mainWindow, false);
    const int left = windows.left(ids::marqueeLabel);
    const int next = nextMarqueePosition(left, windows.width(ids::marqueeLabel),
                                         windows.width(ids::marqueeCanvas), about.marqueeDirection);
    windows.setLeft(ids::marqueeLabel, next);
}

void openSupportChat(FilesAndRegistry& shell) {
    shell.shellOpen(unicodeText(chatAddress()));
}

}  // namespace crumvex
