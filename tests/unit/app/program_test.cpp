/*
 * Checks that programStart loads the main window modelessly and shows it before entering the event
 * loop, and that it returns 0. The exit routine must run only at the toolkit's shutdown, once
 * however many shutdowns follow. The window's creation steps must run in a fixed order before it
 * shows.
 */
#include "toolkit/program_start.h"

#include "ids/about_window.h"
#include "ids/main_window.h"
#include "support/recording_toolkit.h"

#include <gtest/gtest.h>

namespace crumvex::testing {
namespace {

TEST(ProgramStart, LoadsTheMainWindowRunsTheLoopAndLeavesTheExitRoutineToTheToolkit) {
    RecordingToolkit toolkit;
    bool marqueeMoved = false;
    // whileRunning runs inside the event loop: it opens About, ticks the marquee once and closes
    // the main window so that the loop ends.
    toolkit.whileRunning = [&] {
        // The About window sets the program-wide direction, which the exit routine releases.
        toolkit.whileModal = [&] {
            toolkit.tick(ids::marqueeTimer);
            // One tick from the starting position 45, heading left, gives 44.
            marqueeMoved = toolkit.left(ids::marqueeLabel) == 44;
        };
        toolkit.select(ids::aboutItem);
        toolkit.closeWindow(ids::mainWindow);
    };
    EXPECT_EQ(programStart(toolkit), 0);
    EXPECT_TRUE(marqueeMoved);
    const auto loaded =
        std::find(toolkit.log.begin(), toolkit.log.end(), "loadWindow mainWindow modeless");
    const auto shown = std::find(toolkit.log.begin(), toolkit.log.end(), "show mainWindow");
    const auto loop = std::find(toolkit.log.begin(), toolkit.log.end(), "runEventLoop");
    EXPECT_LT(loaded, shown);
    EXPECT_LT(shown, loop) << "the loop is entered once the window shows";
    EXPECT_TRUE(toolkit.logged("exit routine").empty()) << "not before the shutdown";
    toolkit.shutdown();
    EXPECT_EQ(toolkit.logged("exit routine").size(), 1u);
    // A second shutdown must not run the exit routine again.
    toolkit.shutdown();
    EXPECT_EQ(toolkit.logged("exit routine").size(), 1u) << "once only";
}

TEST(ProgramStart, CreatedRunsItsStepsInOrderBeforeTheWindowShows) {
    RecordingToolkit toolkit;
    programStart(toolkit);
    // This finds the first entry that begins with the prefix, or end() when there is none.
    const auto position = [&](const std::string& prefix) {
        return std::find_if(toolkit.log.begin(), toolkit.log.end(),
                            [&](const std::string& entry) { return entry.starts_with(prefix); });
    };
    const auto skin = position("SkinH_AttachEx");
    const auto folders = position("registryText");
    const auto service = position("setDisabled stopButton true");
    const auto tray = position("setTrayIcon mainWindow");
    const auto shown = position("show mainWindow");
    // The required order is skin attached, registry folder texts read, Stop button disabled, tray
    // icon set, window shown.
    EXPECT_LT(skin, folders);
    EXPECT_LT(folders, service);
    EXPECT_LT(service, tray);
    EXPECT_LT(tray, shown);
}

}  // namespace
}  // namespace crumvex::testing
