#include "about/about_window.h"

#include "about/about_window_form.h"
#include "about/about_window_ids.h"
#include "about/marquee.h"
#include "app/main_window_ids.h"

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

void openAboutWindow(Program& program) {
    program.toolkit.setVisible(ids::mainWindow, true);
    program.toolkit.loadWindow(aboutWindowForm(program), Loading::modal);
}

void aboutWindowCreated(Program& program) {
    program.marqueeDirection = marqueeLeft();
    const Bytes status = program.toolkit.webRead(presenceAddress());
    // Empty bytes, or bytes that are no picture, leave the box empty.
    program.toolkit.setPicture(ids::statusPicture, status);
}

void moveMarquee(Program& program) {
    Toolkit& toolkit = program.toolkit;
    toolkit.setVisible(ids::mainWindow, false);
    const int left = toolkit.left(ids::marqueeLabel);
    const int next =
        nextMarqueePosition(left, toolkit.width(ids::marqueeLabel),
                            toolkit.width(ids::marqueeCanvas), program.marqueeDirection);
    toolkit.setLeft(ids::marqueeLabel, next);
}

void openSupportChat(Toolkit& toolkit) {
    toolkit.shellOpen(chatAddress());
}

}  // namespace crumvex
