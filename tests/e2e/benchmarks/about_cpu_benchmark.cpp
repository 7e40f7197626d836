// The CPU time the process spends per second with the About window open (the welcome line
// moving every 30 ms) and with it closed.

#include <gtest/gtest.h>

#include <sstream>

#include "about.h"
#include "measurements.h"
#include "program.h"

namespace crumvex::e2e {
namespace {

// CPU milliseconds per second of wall time, over a few seconds.
double cpuPerSecond(const RunningProgram& program, int seconds) {
    const std::string file = program.programPath();
    const double before = hostCpuMilliseconds(file);
    const ULONGLONG start = GetTickCount64();
    Sleep(DWORD(seconds * 1000));
    const double after = hostCpuMilliseconds(file);
    if (before < 0 || after < 0) {
        return -1;
    }
    return (after - before) / (double(GetTickCount64() - start) / 1000.0);
}

TEST(AboutCpu, OpenAndClosed) {
    answerWith("normal");
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    Sleep(1000);
    const double open = cpuPerSecond(program, 10);
    PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    Sleep(1000);
    const double closed = cpuPerSecond(program, 10);
    std::ostringstream line;
    line << "CPU per second: About window open " << open << " ms, closed " << closed << " ms";
    recordResult(line.str());
    EXPECT_GE(open, 0) << "the program's process was not found";
}

}  // namespace
}  // namespace crumvex::e2e
