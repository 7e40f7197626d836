#pragma once
// What a user does with the main window, step by step.

#include <string>

#include "program.h"
#include "ui.h"

namespace crumvex::e2e {

inline constexpr const char* startCaption = "温馨提示：";

// Types a new interval into the interval box and moves the focus away from it.
void typeInterval(RunningProgram& program, const std::string& interval);
// Replaces the text of a path box, as a user typing a new path does, and stays in the box.
void typePathWithoutLeaving(RunningProgram& program, int pathBox, const std::string& path);
// The same, then leaves the box with Tab: a path is taken once the user has left its box.
void typePath(RunningProgram& program, int pathBox, const std::string& path);
// Clicks Start and waits for the message box it shows.
std::optional<MessageBoxView> clickStart(RunningProgram& program);
// Clicks Start and answers the confirmation with OK (the window hides) or Cancel.
void startService(RunningProgram& program, bool hide);
void clickAndWait(RunningProgram& program, int button);
bool enabled(RunningProgram& program, int control);

}  // namespace crumvex::e2e
