/*
 * Carries out main-window steps for tests: each function finds controls by id through
 * RunningProgram and feeds them focus, text, keys or clicks.
 */
#include "main_window.h"

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "wait.h"

namespace crumvex::e2e {

void typeInterval(RunningProgram& program, const std::string& interval) {
    const HWND box = program.control(ids::intervalBox.value);
    focus(box);
    // Empties the box first, so the typed text replaces the old value instead of being added to
    // it.
    SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
    typeText(box, interval);
    // Focusing another control makes the interval box lose focus.
    focus(program.control(ids::cookiesPathBox.value));
}

void typePathWithoutLeaving(RunningProgram& program, int pathBox, const std::string& path) {
    const HWND box = program.control(pathBox);
    focus(box);
    SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
    typeText(box, path);
}

void typePath(RunningProgram& program, int pathBox, const std::string& path) {
    typePathWithoutLeaving(program, pathBox, path);
    pressKey(program.control(pathBox), VK_TAB);
}

std::optional<MessageBoxView> clickStart(RunningProgram& program) {
    click(program.control(ids::startButton.value));
    return waitForMessageBox(program.processId(), startCaption);
}

void startService(RunningProgram& program, bool hide) {
    const auto box = clickStart(program);
    // ASSERT_TRUE returns from this function at once, so no button is pressed when no box came.
    ASSERT_TRUE(box) << "no start confirmation";
    pressMessageBoxButton(box->window, hide ? IDOK : IDCANCEL);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box->window); }));
}

void clickAndWait(RunningProgram& program, int button) {
    click(program.control(button));
    responsive(program.mainWindow());
}

bool enabled(RunningProgram& program, int control) {
    return IsWindowEnabled(program.control(control)) != FALSE;
}

}  // namespace crumvex::e2e
