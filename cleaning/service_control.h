#pragma once
// The cleaning service: the main window's timer, started and stopped with its buttons. Its
// state is the timer's period and which of the two buttons is enabled.

#include <optional>

#include "toolkit/windows_role.h"

namespace crumvex {

// Stopped when the main window is first shown: the stop button is disabled.
void setInitialServiceState(Windows& windows);

void startService(Windows& windows);
// Stops the timer; a cycle that is running finishes the folder it is in and starts no other.
void stopService(Windows& windows);
// Stops the service and ends the program without asking, once a running cycle has finished the
// folder it is in.
void exitProgram(Windows& windows);

// The interval box's text as a period: a whole number of milliseconds above 0, or nothing.
std::optional<int> intervalMilliseconds(const Text& intervalText);

}  // namespace crumvex
