// The main window: its settings, every control with its place, text and settings, and the
// tray menu.

#include "app/main_window_form.h"

#include "about/about_window.h"
#include "app/main_window_ids.h"
#include "app/tray.h"
#include "cleaning/cleaning_cycle.h"
#include "cleaning/folder_discovery.h"
#include "cleaning/service_control.h"

namespace crumvex {

namespace {

const Font songTi14{"宋体", 14, false};
const Font songTi16{"宋体", 16, false};

ControlForm label(ControlId id, std::string_view role, Text storedName, ControlId parent,
                  Rect place, Text text, Font font = {}) {
    return {.id = id,
            .role = role,
            .storedName = std::move(storedName),
            .kind = ControlKind::label,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .font = std::move(font),
            .textColour = black};
}

ControlForm groupBox(ControlId id, std::string_view role, Text storedName, ControlId parent,
                     Rect place, Text title = {}, std::optional<Colour> titleColour = {}) {
    return {.id = id,
            .role = role,
            .storedName = std::move(storedName),
            .kind = ControlKind::groupBox,
            .parent = parent,
            .place = place,
            .text = std::move(title),
            .textColour = titleColour};
}

ControlForm button(ControlId id, std::string_view role, Text storedName, ControlId parent,
                   Rect place, Text text, Handler clicked) {
    return {.id = id,
            .role = role,
            .storedName = std::move(storedName),
            .kind = ControlKind::button,
            .parent = parent,
            .place = place,
            .text = std::move(text),
            .tabStop = true,
            .clicked = std::move(clicked)};
}

ControlForm pathBox(ControlId id, std::string_view role, Text storedName, Rect place) {
    return {.id = id,
            .role = role,
            .storedName = std::move(storedName),
            .kind = ControlKind::editBox,
            .parent = ids::pathsFrame,
            .place = place,
            .tabStop = true,
            .sunkenBorder = true};
}

}  // namespace

WindowForm mainWindowForm(Program& program) {
    using namespace ids;
    Toolkit& toolkit = program.toolkit;
    const auto open = [&toolkit](ControlId box) {
        return [&toolkit, box] { openFolderOf(toolkit, box); };
    };
    WindowForm form{
        .id = mainWindow,
        .role = "mainWindow",
        .storedName = "窗口_启动窗口",
        .caption = "CrumvexV2.0",
        .place = {50, 50, 459, 335},
        .centred = true,
        .minimizeBox = true,
        .maximizeBox = false,
        .showInTaskbar = true,
        .visible = true,
    };
    form.controls = {
        groupBox(outerFrame, "outerFrame", "分组框4", {}, {2, 5, 449, 296}),
        groupBox(intervalFrame, "intervalFrame", "分组框3", outerFrame, {6, 87, 438, 63},
                 "自动清除Cookies时间", black),
        label(intervalLabel, "intervalLabel", "标签4", intervalFrame, {11, 23, 225, 23},
              "请输入自动清理Cookies时间间隔值：", songTi14),
        label(intervalUnitLabel, "intervalUnitLabel", "标签5", intervalFrame, {311, 25, 124, 20},
              "毫秒(1000毫秒=1秒)", songTi14),
        ControlForm{.id = intervalBox,
                    .role = "intervalBox",
                    .storedName = "编辑框4",
                    .kind = ControlKind::editBox,
                    .parent = intervalFrame,
                    .place = {236, 23, 73, 24},
                    .text = "1000",
                    .font = songTi16,
                    .tabStop = true,
                    .sunkenBorder = true,
                    .wholeNumber = true},
        groupBox(pathsFrame, "pathsFrame", "分组框2", outerFrame, {6, 153, 438, 136}),
        label(cookiesLabel, "cookiesLabel", "标签1", pathsFrame, {8, 22, 53, 21}, "Cookies："),
        label(cacheLabel, "cacheLabel", "标签2", pathsFrame, {4, 60, 61, 21}, "Cache缓存："),
        label(tempLabel, "tempLabel", "标签3", pathsFrame, {6, 98, 59, 21}, "临时目录："),
        pathBox(cookiesPathBox, "cookiesPathBox", "编辑框1", {67, 16, 327, 29}),
        pathBox(cachePathBox, "cachePathBox", "编辑框2", {67, 56, 327, 29}),
        pathBox(tempPathBox, "tempPathBox", "编辑框3", {67, 96, 327, 29}),
        button(openCookiesButton, "openCookiesButton", "按钮3", pathsFrame, {394, 18, 41, 27},
               "打开", open(cookiesPathBox)),
        button(openCacheButton, "openCacheButton", "按钮4", pathsFrame, {394, 57, 41, 27}, "打开",
               open(cachePathBox)),
        button(openTempButton, "openTempButton", "按钮5", pathsFrame, {394, 96, 41, 27}, "打开",
               open(tempPathBox)),
        groupBox(buttonsFrame, "buttonsFrame", "分组框1", outerFrame, {6, 8, 438, 73}),
        button(startButton, "startButton", "按钮1", buttonsFrame, {20, 20, 101, 37}, "启动服务",
               [&toolkit] { startService(toolkit); }),
        button(stopButton, "stopButton", "按钮2", buttonsFrame, {169, 20, 101, 37}, "停止服务",
               [&toolkit] { stopService(toolkit); }),
        button(exitButton, "exitButton", "按钮6", buttonsFrame, {318, 20, 101, 37}, "退出",
               [&toolkit] { exitProgram(toolkit); }),
        ControlForm{.id = cleanTimer,
                    .role = "cleanTimer",
                    .storedName = "时钟1",
                    .kind = ControlKind::timer,
                    .parent = buttonsFrame,
                    .place = {135, 26, 28, 28},
                    .period = 0,
                    .periodicEvent =
                        [&program] { runCleaningCycle(program.toolkit, program.folderGuard); }},
    };
    // The Tab key follows the screen: the service's buttons, the interval, then each folder's
    // box and its "打开".
    form.tabOrder = {startButton,       stopButton,   exitButton,      intervalBox, cookiesPathBox,
                     openCookiesButton, cachePathBox, openCacheButton, tempPathBox, openTempButton};
    form.menus = {MenuForm{
        .id = trayMenu,
        .role = "trayMenu",
        .caption = "托盘菜单",
        .visible = false,
        .items = {
            {showWindowItem, "showWindowItem", "显示窗口", [&toolkit] { showMainWindow(toolkit); }},
            {{}, "", "-", {}},
            {hideWindowItem, "hideWindowItem", "隐藏窗口", [&toolkit] { hideMainWindow(toolkit); }},
            {{}, "", "-", {}},
            {checkUpdateItem, "checkUpdateItem", "检查更新",
             [&toolkit] { checkForUpdate(toolkit); }},
            {{}, "", "-", {}},
            {aboutItem, "aboutItem", "关于", [&program] { openAboutWindow(program); }},
        }}};
    form.created = [&program] { mainWindowCreated(program); };
    form.trayEvent = [&toolkit](int actionCode) { onTrayEvent(toolkit, actionCode); };
    form.willBeDestroyed = [&program] { mainWindowWillBeDestroyed(program); };
    return form;
}

}  // namespace crumvex
