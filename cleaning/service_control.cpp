#include "cleaning/service_control.h"

#include "ids/main_window.h"
#include "toolkit/whole_number.h"

namespace crumvex {

namespace {

const Text startCaption = "温馨提示：";
constexpr unsigned startStyle = MessageBoxStyle::okCancel | MessageBoxStyle::iconInformation;
constexpr unsigned warningStyle = MessageBoxStyle::ok | MessageBoxStyle::iconExclamation;

Text startMessage(const Text& intervalText) {
    return "程序已开启自动" + intervalText + "毫秒/次清理功能。\r\n是否最小化后台运行？";
}

// A button that disables itself under the focus hands the focus to its counterpart, which was
// enabled just before: the keyboard goes on where the user is.
void enableInsteadOf(Windows& windows, ControlId enabled, ControlId disabled) {
    windows.setDisabled(enabled, false);
    if (windows.hasFocus(disabled)) {
        windows.focus(enabled);
    }
    windows.setDisabled(disabled, true);
}

}  // namespace

std::optional<int> intervalMilliseconds(const Text& intervalText) {
    const int value = readWholeNumber(intervalText);
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

void setInitialServiceState(Windows& windows) {
    windows.setDisabled(ids::stopButton, true);
}

void startService(Windows& windows, PathsInEffect& paths) {
    const Text intervalText = windows.text(ids::intervalBox);
    const auto period = intervalMilliseconds(intervalText);
    if (!period) {
        // Starting with no positive period would look started while nothing cleans.
        windows.messageBox("自动清理的时间间隔必须是大于0的整数（毫秒）。\r\n请重新输入。",
                           startCaption, warningStyle);
        windows.focus(ids::intervalBox);  // its text selected, ready to be typed over
        return;
    }
    // The timer first, then the buttons: the service runs from here, whatever the answer.
    windows.setPeriod(ids::cleanTimer, *period);
    enableInsteadOf(windows, ids::stopButton, ids::startButton);
    const int answer =
        windows.messageBox(startMessage(windows.text(ids::intervalBox)), startCaption, startStyle);
    if (answer == MessageBoxResult::ok) {
        paths.confirmFocused(windows);
        windows.setVisible(ids::mainWindow, false);
    }
}

void stopService(Windows& windows) {
    windows.setPeriod(ids::cleanTimer, 0);
    windows.stopWork();  // a running cycle ends after the entry in hand
    enableInsteadOf(windows, ids::startButton, ids::stopButton);
}

void exitProgram(Windows& windows) {
    windows.setPeriod(ids::cleanTimer, 0);
    windows.stopWork();
    windows.destroyWindow(ids::mainWindow);
}

}  // namespace crumvex
