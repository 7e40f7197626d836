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
void enableInsteadOf(Toolkit& toolkit, ControlId enabled, ControlId disabled) {
    toolkit.setDisabled(enabled, false);
    if (toolkit.hasFocus(disabled)) {
        toolkit.focus(enabled);
    }
    toolkit.setDisabled(disabled, true);
}

}  // namespace

std::optional<int> intervalMilliseconds(const Text& intervalText) {
    const int value = readWholeNumber(intervalText);
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

void setInitialServiceState(Toolkit& toolkit) {
    toolkit.setDisabled(ids::stopButton, true);
}

void startService(Toolkit& toolkit) {
    const Text intervalText = toolkit.text(ids::intervalBox);
    const auto period = intervalMilliseconds(intervalText);
    if (!period) {
        // Starting with no positive period would look started while nothing cleans.
        toolkit.messageBox("自动清理的时间间隔必须是大于0的整数（毫秒）。\r\n请重新输入。",
                           startCaption, warningStyle);
        toolkit.focus(ids::intervalBox);  // its text selected, ready to be typed over
        return;
    }
    // The timer first, then the buttons: the service runs from here, whatever the answer.
    toolkit.setPeriod(ids::cleanTimer, *period);
    enableInsteadOf(toolkit, ids::stopButton, ids::startButton);
    const int answer =
        toolkit.messageBox(startMessage(toolkit.text(ids::intervalBox)), startCaption, startStyle);
    if (answer == MessageBoxResult::ok) {
        toolkit.setVisible(ids::mainWindow, false);
    }
}

void stopService(Toolkit& toolkit) {
    toolkit.setPeriod(ids::cleanTimer, 0);
    toolkit.stopWork();  // a running cycle finishes the folder it is in
    enableInsteadOf(toolkit, ids::startButton, ids::stopButton);
}

void exitProgram(Toolkit& toolkit) {
    toolkit.setPeriod(ids::cleanTimer, 0);
    toolkit.stopWork();
    toolkit.destroyWindow(ids::mainWindow);
}

}  // namespace crumvex
