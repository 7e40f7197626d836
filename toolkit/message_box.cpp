/*
 * Supplies the message box's default caption, makes boxes task-modal unless system-modal was asked
 * for, and maps the platform's button number onto the program's result.
 */
#include "toolkit/message_box.h"

#include "toolkit/toolkit.h"

namespace crumvex {

Text defaultMessageBoxCaption() {
    return "信息：";
}

unsigned messageBoxStyle(unsigned style) {
    return (style & MessageBoxStyle::systemModal) ? style : style | MessageBoxStyle::taskModal;
}

int messageBoxResult(int platformResult) {
    constexpr int idOk = 1;
    constexpr int idNo = 7;
    constexpr int idTryAgain = 10;
    constexpr int idContinue = 11;
    if (platformResult >= idOk && platformResult <= idNo) {
        return platformResult - idOk;
    }
    // Try Again and Continue fold into Retry and Ignore; any other number, 0 included, gives OK.
    if (platformResult == idTryAgain) {
        return MessageBoxResult::retry;
    }
    if (platformResult == idContinue) {
        return MessageBoxResult::ignore;
    }
    return MessageBoxResult::ok;
}

}  // namespace crumvex
