#pragma once
// The portable rules of the message box.

#include "toolkit/text.h"

namespace crumvex {

// The caption of a message box for which none is given.
Text defaultMessageBoxCaption();

// Task-modal unless system-modal was asked for, so all windows of the program refuse input.
unsigned messageBoxStyle(unsigned style);

// The platform's numbers of the buttons a box gives back (the Win32 layer checks each).
namespace PlatformButton {
inline constexpr int ok = 1;
inline constexpr int no = 7;
inline constexpr int tryAgain = 10;
inline constexpr int continueOn = 11;
}  // namespace PlatformButton

// The platform's result (IDOK 1 ... IDNO 7, 0 when the box could not be shown) as the number of
// the button chosen: 0 OK, 1 Cancel, 2 Abort, 3 Retry, 4 Ignore, 5 Yes, 6 No; 0 otherwise.
int messageBoxResult(int platformResult);

}  // namespace crumvex
