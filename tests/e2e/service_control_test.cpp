// Starting and stopping the cleaning service from the main window's buttons.

#include <gtest/gtest.h>

#include <algorithm>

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
// at the entry named ".gated", for as long as the gate file exists: the test knows where the
// cycle is while it acts.
class CycleBesideTheWindow : public ServiceControl {
  protected:
    std::string cache = freshTestFolder("Cache");
    std::string gate = freshTestFolder("gate") + "\\closed";
    std::string callLog = suiteVariable("CRUMVEX_TEST_FSO_LOG");
    StartOptions options;

    void SetUp() override {
        setShellFolderText("Cookies", cookies);
        setShellFolderText("Cache", cache);
        makeTree(cookies);
        writeFileBytes(cookies + "\\held.gated", "crumb");
        makeTree(cache);
        writeFileBytes(gate, "");
        options.environment["CRUMVEX_TEST_FSO_GATE"] = gate;
    }
    // Starts the service and returns once the cycle waits at the gate.
    void startAndWaitAtTheGate(RunningProgram& program) {
        ASSERT_TRUE(program.mainWindow());
        typeInterval(program, "50");
        startService(program, false);
        const std::string waiting = "Delete " + cookies + "\\held.gated waiting";
        ASSERT_TRUE(waitUntil([&] {
            const auto lines = logLines(callLog);
            return std::find(lines.begin(), lines.end(), waiting) != lines.end();
        }));
    }
    void openTheGate() { ASSERT_TRUE(DeleteFileA(gate.c_str())); }
};

TEST_F(CycleBesideTheWindow, TheWindowAndTrayMenuAnswerAndStopEndsTheCycleAfterItsFolder) {
    RunningProgram program(options);
    startAndWaitAtTheGate(program);
    // A window held by the cycle would answer only once the gate opens.
    EXPECT_TRUE(responsive(program.mainWindow()));
    click(program.control(ids::stopButton.value));
    EXPECT_TRUE(waitUntil([&] { return !running(program); }));
    chooseTrayMenuItem(program, hideWindowEntry);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(program.mainWindow()); }));

    openTheGate();
    EXPECT_TRUE(waitUntil([&] { return emptied(cookies); })) << "the folder it was in is finished";
    makeTree(cookies);
    Sleep(500);  // ten periods
    EXPECT_FALSE(emptied(cookies)) << "nothing cleans once stopped";
    click(program.control(ids::exitButton.value));
    ASSERT_EQ(program.waitForExit(), 0);
    EXPECT_FALSE(emptied(cache)) << "no other folder was started after the stop";
}

TEST_F(CycleBesideTheWindow, ExitClosesTheWindowAtOnceAndTheProgramEndsWhenItsFolderIsDone) {
    RunningProgram program(options);
    startAndWaitAtTheGate(program);
    const HWND window = program.mainWindow();
    click(program.control(ids::exitButton.value));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(window); }));
    EXPECT_TRUE(program.running()) << "the folder being emptied is finished first";
    openTheGate();
    ASSERT_EQ(program.waitForExit(), 0);
    EXPECT_TRUE(emptied(cookies));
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
