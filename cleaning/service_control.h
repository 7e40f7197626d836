#pragma once
// The cleaning service: the main window's timer, started and stopped with its buttons. Its
// state is the timer's period and which of the two buttons is enabled.

#include <optional>

#include "cleaning/paths_in_effect.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// Stopped when the main window is first shown: the stop button is disabled.
void setInitialServiceState(Windows& windows);

// Starts the timer and offers to hide the window; hidden, the text of the box the user was in
// counts as confirmed.
void startService(Windows& windows, PathsInEffect& paths);
// Stops the timer; a cycle that is running hands nothing more to the component after the entry
// in hand.
void stopService(Windows& windows);
// Stops the service and ends the program without asking, once a running cycle is done with the
// entry in hand.
void exitProgram(Windows& windows);

// The interval box's text as a period: a whole number of milliseconds above 0, or nothing.
std::optional<int> intervalMilliseconds(const Text& intervalText);

}  // namespace crumvex
