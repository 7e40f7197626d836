// Starting and stopping the cleaning service from the main window's buttons.

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "registry.h"
#include "suite.h"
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

TEST_F(ServiceControl, StopEndsAllDeletion) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "50");
    startService(program, false);
    makeTree(cookies);
    ASSERT_TRUE(waitUntil([&] { return emptied(cookies); }));

    clickAndWait(program, ids::stopButton.value);
    EXPECT_TRUE(waitUntil([&] { return !running(program); }));
    makeTree(cookies);
    Sleep(500);  // ten periods
    EXPECT_FALSE(emptied(cookies));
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
