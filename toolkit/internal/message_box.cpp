/*
 * Gives the portable message-box defaults, and turns the platform's button number into the
 * program's result number.
 */
#include "toolkit/internal/message_box.h"

#include "toolkit/toolkit.h"

namespace crumvex {

Text defaultMessageBoxCaption() {
    return "信息：";
}

unsigned messageBoxStyle(unsigned style) {
    return (style & MessageBoxStyle::systemModal) ? style : style | MessageBoxStyle::taskModal;
}

int messageBoxResult(int platformResult) {
    // IDOK to IDNO map in order onto 0 to 6, so IDYES, which is 6, gives 5.
    if (platformResult >= PlatformButton::ok && platformResult <= PlatformButton::no) {
        return platformResult - PlatformButton::ok;
    }
    if (platformResult == PlatformButton::tryAgain) {
        return MessageBoxResult::retry;
    }
    if (platformResult == PlatformButton::continueOn) {
        return MessageBoxResult::ignore;
    }
    return MessageBoxResult::ok;
}

}  // namespace crumvex
