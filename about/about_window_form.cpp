// The About window: its settings and every control with its place, font, colour and settings,
// in the order the form stores them.

#include "about/about_window_form.h"

#include "ids/about_window.h"
#include "toolkit/form_builders.h"

namespace crumvex {

namespace {

// Shown only as the web address label's text, after the "网址：" prefix; nothing in the form opens
// it.
const Text makerAddress = "http://www.talvo.example";
const Text rightsNotice = "版权所有 (C) 2012-2026 Talvo软件工作室";

}  // namespace

// Every handler here captures about or its shell role by reference, so the AboutWindow must
// outlive any window loaded from this form.
WindowForm aboutWindowForm(AboutWindow& about) {
    using namespace ids;
    FilesAndRegistry& shell = about.shell;
    WindowForm form{
        .id = aboutWindow,
        .storedName = "窗口_关于",
        .caption = "关于.",
        .place = {50, 50, 325, 233},
        .centred = true,
        .minimizeBox = false,
        .maximizeBox = false,
        .showInTaskbar = true,  // without effect: a modal window belongs to the tool window
        .visible = true,
    };
    // The heading and the marquee label are children of marqueeCanvas, and moveMarquee bounds the
    // slide by the canvas width: a 188-wide label in the 317-wide canvas turns left when its left
    // reaches 129, and turns right again at 0.
    form.controls = {
        ControlForm{.id = statusPicture,
                    .storedName = "图片框1",
                    .kind = ControlKind::pictureBox,
                    .place = {211, 148, 99, 29},
                    .accessibleName = "在线状态，单击打开在线交谈",
                    .stretch = true,
                    .animate = true,
                    .handPointer = true,
                    .leftButtonPressed = [&shell](const MousePress&) { openSupportChat(shell); }},
        transparentLabel(headingLabel, "透明标签2", marqueeCanvas, {38, 4, 239, 24}, "CrumvexV2.0",
                         {"宋体", 16, true}, navy),
        transparentLabel(rightsLabel, "透明标签3", {}, {12, 177, 296, 28}, rightsNotice,
                         {"隶书", 14, false}, navy),
        transparentLabel(supportLabel, "透明标签39", {}, {7, 94, 195, 16},
                         "技术支持：Talvo软件工作室", {"宋体", 16, false}, navy),
        transparentLabel(webAddressLabel, "透明标签43", {}, {7, 119, 256, 24},
                         "网址：" + makerAddress, {"宋体", 16, false}, navy),
        ControlForm{.id = dividerShape,
                    .storedName = "外形框15",
                    .kind = ControlKind::shapeBox,
                    .place = {2, 63, 312, 8},
                    .outline = blue},
        timer(marqueeTimer, "时钟1", {}, {272, 79, 29, 28}, 30, [&about] { moveMarquee(about); }),
        ControlForm{.id = marqueeCanvas,
                    .storedName = "画板1",
                    .kind = ControlKind::canvas,
                    .place = {1, 1, 317, 58}},
        transparentLabel(marqueeLabel, "透明标签1", marqueeCanvas, {45, 28, 188, 30},
                         "Talvo软件 欢迎使用", {"宋体", 21, true}, blue, TextAlignment::centre),
    };
    // The created handler sets the direction to left; until then it is empty, and
    // nextMarqueePosition treats any direction other than left as a step to the right.
    form.created = [&about] { aboutWindowCreated(about); };
    return form;
}

}  // namespace crumvex
