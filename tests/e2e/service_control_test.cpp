// Starting and stopping the cleaning service from the main window's buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "registry.h"
#include "suite.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

class ServiceControl : public testing::Test {
  protected:
    std::string cookies = freshTestFolder("Cookies");
    void SetUp() override {
        setShellFolderText("Cookies", cookies);
        setShellFolderText("Cache", freshTestFolder("Cache"));
    }
    bool running(RunningProgram& program) {
        return !enabled(program, ids::startButton.value) && enabled(program, ids::stopButton.value);
    }
};

TEST_F(ServiceControl, StartsStoppedThenStartConfirmsTheIntervalAndOkHidesTheWindow) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    EXPECT_TRUE(enabled(program, ids::startButton.value));
    EXPECT_FALSE(enabled(program, ids::stopButton.value));

    const auto box = clickStart(program);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "程序已开启自动1000毫秒/次清理功能。\r\n是否最小化后台运行？");
    EXPECT_EQ(box->buttons.size(), 2u) << "OK and Cancel";
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), nullptr) << "the box has no owner";
    EXPECT_FALSE(IsWindowEnabled(program.mainWindow())) << "task-modal";
    pressMessageBoxButton(box->window, IDOK);

    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(program.mainWindow()); }));
    EXPECT_TRUE(running(program));
}

TEST_F(ServiceControl, CancelKeepsTheWindowShownWithTheServiceRunning) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "0250");
    const auto box = clickStart(program);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "程序已开启自动250毫秒/次清理功能。\r\n是否最小化后台运行？")
        << "the box was rewritten when it lost the focus";
    pressMessageBoxButton(box->window, IDCANCEL);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box->window); }));
    EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
    EXPECT_TRUE(running(program));
    makeTree(cookies);
    EXPECT_TRUE(waitUntil([&] { return emptied(cookies); })) << "the service cleans";
}

TEST_F(ServiceControl, AnIntervalThatIsNoPositiveWholeNumberLeavesTheServiceStopped) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    makeTree(cookies);
    for (const char* interval : {"0", "-5", "-"}) {
        SCOPED_TRACE(interval);
        typeInterval(program, interval);
        const auto box = clickStart(program);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, "自动清理的时间间隔必须是大于0的整数（毫秒）。\r\n请重新输入。");
        EXPECT_EQ(box->buttons.size(), 1u);
        pressMessageBoxButton(box->window, IDOK);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(box->window); }));
        EXPECT_FALSE(running(program));
        EXPECT_TRUE(IsWindowVisible(program.mainWindow()));
    }
    Sleep(300);
    EXPECT_FALSE(emptied(cookies)) << "nothing cleans while stopped";
}

// The cycle runs beside the window. The file-system stand-in holds it inside the cookies folder,
// at each entry named "*.gated", for as long as the gate file exists: the test knows where the
// cycle is while it acts. The folder holds three such entries, so that whichever the cycle
// reaches first, at least one other is still to come when it is held.
class CycleBesideTheWindow : public ServiceControl {
  protected:
    std::string cache = freshTestFolder("Cache");
    std::string gate = freshTestFolder("gate") + "\\closed";
    std::string callLog = suiteVariable("CRUMVEX_TEST_FSO_LOG");
    StartOptions options;
    std::string held;  // the entry the cycle is held at

    void SetUp() override {
        setShellFolderText("Cookies", cookies);
        setShellFolderText("Cache", cache);
        makeTree(cookies);
        for (const char* name : {"held-1.gated", "held-2.gated", "held-3.gated"}) {
            writeFileBytes(cookies + "\\" + name, "crumb");
        }
        makeTree(cache);
        writeFileBytes(gate, "");
        options.environment["CRUMVEX_TEST_FSO_GATE"] = gate;
        DeleteFileA(callLog.c_str());  // the lines of an earlier test's program would mislead
    }
    // Starts the service and returns once the cycle waits at the gate.
    void startAndWaitAtTheGate(RunningProgram& program) {
        ASSERT_TRUE(program.mainWindow());
        typeInterval(program, "50");
        startService(program, false);
        ASSERT_TRUE(waitUntil([&] {
            for (const std::string& line : logLines(callLog)) {
                if (line.starts_with("Delete ") && line.ends_with(".gated waiting")) {
                    held = line.substr(0, line.size() - std::string(" waiting").size());
                    return true;
                }
            }
            return false;
        }));
    }
    void openTheGate() { ASSERT_TRUE(DeleteFileA(gate.c_str())); }
    // What the component was asked to delete from the held entry on, that entry's answer first.
    std::vector<std::string> deletionsFromTheHeldEntryOn() {
        const auto lines = logLines(callLog);
        auto at = std::find(lines.begin(), lines.end(), held + " waiting");
        std::vector<std::string> deletions;
        for (; at != lines.end(); ++at) {
            if (at->starts_with("Delete ") && !at->ends_with(" waiting")) {
                deletions.push_back(*at);
            }
        }
        return deletions;
    }
};

// Stop takes effect between two entries: the one in hand is finished, no other is started.
TEST_F(CycleBesideTheWindow, TheWindowAndTrayMenuAnswerAndStopEndsTheCycleAfterTheEntryInHand) {
    RunningProgram program(options);
    startAndWaitAtTheGate(program);
    // A window held by the cycle would answer only once the gate opens.
    EXPECT_TRUE(responsive(program.mainWindow()));
    click(program.control(ids::stopButton.value));
    EXPECT_TRUE(waitUntil([&] { return !running(program); }));
    chooseTrayMenuItem(program, hideWindowEntry);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(program.mainWindow()); }));

    openTheGate();
    EXPECT_TRUE(waitUntil([&] { return !deletionsFromTheHeldEntryOn().empty(); }));
    makeTree(cookies);
    Sleep(500);  // ten periods
    EXPECT_FALSE(emptied(cookies)) << "nothing cleans once stopped";
    click(program.control(ids::exitButton.value));
    ASSERT_EQ(program.waitForExit(), 0);
    const auto deletions = deletionsFromTheHeldEntryOn();
    ASSERT_EQ(deletions.size(), 1u) << "after " << held << ": " << deletions.back();
    EXPECT_TRUE(deletions.front().starts_with(held + " ")) << deletions.front();
    EXPECT_FALSE(emptied(cache)) << "no other folder was started after the stop";
}

// After Exit the window goes at once, and the process once the entry in hand is deleted.
TEST_F(CycleBesideTheWindow, ExitClosesTheWindowAtOnceAndTheProgramEndsAfterTheEntryInHand) {
    RunningProgram program(options);
    startAndWaitAtTheGate(program);
    const HWND window = program.mainWindow();
    click(program.control(ids::exitButton.value));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(window); }));
    EXPECT_TRUE(program.running()) << "the entry in hand is finished first";
    openTheGate();
    ASSERT_EQ(program.waitForExit(), 0);
    const auto deletions = deletionsFromTheHeldEntryOn();
    ASSERT_EQ(deletions.size(), 1u) << "after " << held << ": " << deletions.back();
    EXPECT_TRUE(deletions.front().starts_with(held + " ")) << deletions.front();
    EXPECT_FALSE(emptied(cookies)) << "the entries after it stay";
    EXPECT_FALSE(emptied(cache));
}

TEST_F(ServiceControl, ExitWhileRunningEndsTheProgramWithExitCodeZero) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "20");
    startService(program, false);
    click(program.control(ids::exitButton.value));
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
}  // namespace crumvex::e2e
