// The main window: its settings, every control with its place, text and settings, and the
// tray menu.

#include "app/main_window_form.h"

#include "about/about_window.h"
#include "app/tray.h"
#include "cleaning/cleaning_cycle.h"
#include "cleaning/folder_discovery.h"
#include "cleaning/service_control.h"
#include "ids/main_window.h"
#include "toolkit/form_builders.h"

namespace crumvex {

namespace {

// Used only by the interval box (16) and its two labels (14).
const Font songTi14{"宋体", 14, false};
const Font songTi16{"宋体", 16, false};

}  // namespace

// Every handler captures program, or its toolkit, by reference, so the Program must outlive the
// window; programStart keeps it in a shared pointer that the exit routine holds.
WindowForm mainWindowForm(Program& program) {
    using namespace ids;
    // Toolkit plays each role the handlers ask for, so it is passed wherever windows, shell, files
    // or automation are wanted, sometimes several times in one call.
    Toolkit& toolkit = program.toolkit;
    // A folder's "打开": the three look alike, so a screen reader names the folder each opens.
    const auto openButton = [&toolkit](ControlId id, const char* storedName, Rect place,
                                       ControlId box, const char* accessibleName) {
        // The box is captured by value because the handler runs long after this lambda has
        // returned; at press time it hands over whatever text the box holds.
        ControlForm form = button(id, storedName, pathsFrame, place, "打开",
                                  [&toolkit, box] { openFolderOf(toolkit, toolkit, box); });
        form.accessibleName = accessibleName;
        return form;
    };
    // A folder's box: what the user confirms in it is the path the cycle cleans.
    const auto pathBox = [&program](ControlId box, const char* storedName, Rect place,
                                    const char* accessibleName) {
        ControlForm form = editBox(box, storedName, pathsFrame, place);
        form.accessibleName = accessibleName;
        form.pathInput = true;
        // Only confirmed text reaches pathsInEffect, which is what the cleaning timer reads, so
        // text the user is still typing is not what a tick cleans.
        form.confirmed = [&program, box] { program.pathsInEffect.confirm(program.toolkit, box); };
        return form;
    };
    WindowForm form{
        .id = mainWindow,
        .storedName = "窗口_启动窗口",
        .caption = "CrumvexV2.0",
        .place = {50, 50, 459, 335},
        .centred = true,
        .minimizeBox = true,
        .maximizeBox = false,
        .showInTaskbar = true,
        .visible = true,
    };
    // Starts at 1000, in the milliseconds that the unit label beside it names.
    ControlForm interval =
        editBox(intervalBox, "编辑框4", intervalFrame, {236, 23, 73, 24}, "1000", songTi16);
    interval.wholeNumber = true;
    interval.accessibleName = "自动清理时间间隔（毫秒）";
    // Enter in the interval box starts the service, as the start button would; while the service
    // runs the button is disabled and Enter does nothing.
    interval.enterPresses = startButton;
    // Each frame comes before the controls placed in it; the Tab key follows tabOrder below, not
    // the order of this list.
    form.controls = {
        groupBox(outerFrame, "分组框4", {}, {2, 5, 449, 296}),
        groupBox(intervalFrame, "分组框3", outerFrame, {6, 87, 438, 63}, "自动清除Cookies时间",
                 black),
        label(intervalLabel, "标签4", intervalFrame, {11, 23, 225, 23},
              "请输入自动清理Cookies时间间隔值：", songTi14),
        label(intervalUnitLabel, "标签5", intervalFrame, {311, 25, 124, 20}, "毫秒(1000毫秒=1秒)",
              songTi14),
        interval,
        groupBox(pathsFrame, "分组框2", outerFrame, {6, 153, 438, 136}),
        label(cookiesLabel, "标签1", pathsFrame, {8, 22, 53, 21}, "Cookies："),
        label(cacheLabel, "标签2", pathsFrame, {4, 60, 61, 21}, "Cache缓存："),
        label(tempLabel, "标签3", pathsFrame, {6, 98, 59, 21}, "临时目录："),
        pathBox(cookiesPathBox, "编辑框1", {67, 16, 327, 29}, "Cookies文件夹"),
        pathBox(cachePathBox, "编辑框2", {67, 56, 327, 29}, "Cache缓存文件夹"),
        pathBox(tempPathBox, "编辑框3", {67, 96, 327, 29}, "临时目录"),
        openButton(openCookiesButton, "按钮3", {394, 18, 41, 27}, cookiesPathBox,
                   "打开Cookies文件夹"),
        openButton(openCacheButton, "按钮4", {394, 57, 41, 27}, cachePathBox,
                   "打开Cache缓存文件夹"),
        openButton(openTempButton, "按钮5", {394, 96, 41, 27}, tempPathBox, "打开临时目录"),
        groupBox(buttonsFrame, "分组框1", outerFrame, {6, 8, 438, 73}),
        button(startButton, "按钮1", buttonsFrame, {20, 20, 101, 37}, "启动服务",
               [&program] { startService(program.toolkit, program.pathsInEffect); }),
        button(stopButton, "按钮2", buttonsFrame, {169, 20, 101, 37}, "停止服务",
               [&toolkit] { stopService(toolkit); }),
        button(exitButton, "按钮6", buttonsFrame, {318, 20, 101, 37}, "退出",
               [&toolkit] { exitProgram(toolkit); }),
        timer(cleanTimer, "时钟1", buttonsFrame, {135, 26, 28, 28}, 0,
              [&program] {
                  // The tick passes pathsInEffect, not the boxes' text, and passes the toolkit as
                  // the windows, files and automation roles; the one folderGuard is shared by
                  // every cycle.
                  startCleaningCycle(program.toolkit, program.toolkit, program.toolkit,
                                     program.folderGuard, program.pathsInEffect);
              }),
    };
    // The Tab key follows the screen: the service's buttons, the interval, then each folder's
    // box and its "打开".
    form.tabOrder = {startButton,       stopButton,   exitButton,      intervalBox, cookiesPathBox,
                     openCookiesButton, cachePathBox, openCacheButton, tempPathBox, openTempButton};
    // The menu stays hidden until onTrayIconClicked pops it up on a right click over the icon.
    form.menus = {MenuForm{
        .id = trayMenu,
        .caption = "托盘菜单",
        .visible = false,
        .items = {
            menuItem(showWindowItem, "显示窗口", [&toolkit] { showMainWindow(toolkit); }),
            menuSeparator(),
            menuItem(hideWindowItem, "隐藏窗口",
                     [&program] { hideMainWindow(program.toolkit, program.pathsInEffect); }),
            menuSeparator(),
            menuItem(checkUpdateItem, "检查更新", [&toolkit] { checkForUpdate(toolkit); }),
            menuSeparator(),
            menuItem(aboutItem, "关于", [&program] { openAboutWindow(program.about); }),
        }}};
    // mainWindowCreated attaches the skin, fills the path boxes, sets the service's first state
    // and then adds the tray icon, in that order.
    form.created = [&program] { mainWindowCreated(program); };
    form.trayIconClicked = [&toolkit](TrayClick click) { onTrayIconClicked(toolkit, click); };
    // mainWindowClosed removes the tray icon first, then the skin files from the place recorded
    // when the window was created.
    form.closed = [&program] { mainWindowClosed(program); };
    return form;
}

}  // namespace crumvex
