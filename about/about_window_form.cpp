// The About window: its settings and every control with its place, font, colour and settings,
// in the order the form stores them.

#include "about/about_window_form.h"

#include "about/about_window.h"
#include "about/about_window_ids.h"

namespace crumvex {

namespace {

const Text makerAddress = "http://www.talvo.example";
const Text rightsNotice = "版权所有 (C) 2012-2026 Talvo软件工作室";

ControlForm transparentLabel(ControlId id, std::string_view role, Text storedName, ControlId parent,
                             Rect place, Text text, Font font, Colour colour,
                             TextAlignment alignment = TextAlignment::left) {
    return {.id = id,
            .role = role,
            .storedName = std::move(storedName),
            .kind = ControlKind::transparentLabel,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .font = std::move(font),
            .textColour = colour,
            .alignment = alignment};
}

}  // namespace

WindowForm aboutWindowForm(Program& program) {
    using namespace ids;
    Toolkit& toolkit = program.toolkit;
    WindowForm form{
        .id = aboutWindow,
        .role = "aboutWindow",
        .storedName = "窗口_关于",
        .caption = "关于.",
        .place = {50, 50, 325, 233},
        .centred = true,
        .minimizeBox = false,
        .maximizeBox = false,
        .showInTaskbar = true,  // without effect: a modal window belongs to the tool window
        .visible = true,
    };
    form.controls = {
        ControlForm{
            .id = statusPicture,
            .role = "statusPicture",
            .storedName = "图片框1",
            .kind = ControlKind::pictureBox,
            .place = {211, 148, 99, 29},
            .stretch = true,
            .animate = true,
            .handPointer = true,
            .leftButtonPressed = [&toolkit](const MousePress&) { openSupportChat(toolkit); }},
        transparentLabel(headingLabel, "headingLabel", "透明标签2", marqueeCanvas, {38, 4, 239, 24},
                         "CrumvexV2.0", {"宋体", 16, true}, navy),
        transparentLabel(rightsLabel, "rightsLabel", "透明标签3", {}, {12, 177, 296, 28},
                         rightsNotice, {"隶书", 14, false}, navy),
        transparentLabel(supportLabel, "supportLabel", "透明标签39", {}, {7, 94, 195, 16},
                         "技术支持：Talvo软件工作室", {"宋体", 16, false}, navy),
        transparentLabel(webAddressLabel, "webAddressLabel", "透明标签43", {}, {7, 119, 256, 24},
                         "网址：" + makerAddress, {"宋体", 16, false}, navy),
        ControlForm{.id = dividerShape,
                    .role = "dividerShape",
                    .storedName = "外形框15",
                    .kind = ControlKind::shapeBox,
                    .place = {2, 63, 312, 8},
                    .outline = blue},
        ControlForm{.id = marqueeTimer,
                    .role = "marqueeTimer",
                    .storedName = "时钟1",
                    .kind = ControlKind::timer,
                    .place = {272, 79, 29, 28},
                    .period = 30,
                    .periodicEvent = [&program] { moveMarquee(program); }},
        ControlForm{.id = marqueeCanvas,
                    .role = "marqueeCanvas",
                    .storedName = "画板1",
                    .kind = ControlKind::canvas,
                    .place = {1, 1, 317, 58}},
        transparentLabel(marqueeLabel, "marqueeLabel", "透明标签1", marqueeCanvas,
                         {45, 28, 188, 30}, "Talvo软件 欢迎使用", {"宋体", 21, true}, blue,
                         TextAlignment::centre),
    };
    form.created = [&program] { aboutWindowCreated(program); };
    return form;
}

}  // namespace crumvex
