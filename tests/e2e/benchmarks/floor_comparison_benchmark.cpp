// The program beside the floor: a bare Win32 program with the main window's size and its 19
// controls (floor/floor_program.cpp). Each measure is taken in interleaved pairs, the program
// and the floor one after the other or side by side, so that both see the same machine; each
// row gives min / median / max over the pairs.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "about.h"
#include "folders.h"
#include "host_process.h"
#include "main_window.h"
#include "measurements.h"
#include "registry.h"
#include "suite.h"
#include "ui.h"
#include "wide_files.h"

namespace crumvex::e2e {
namespace {

constexpr int pairs = 7;
// Starts are short and noisy: more of them.
constexpr int startPairs = 15;
constexpr const char* floorClass = "FloorWindow";

StartOptions floorOptions(const std::string& arguments = {}) {
    StartOptions options;
    options.programFile = probeFile("crumvex_floor.exe");
    options.arguments = arguments;
    return options;
}

// CPU milliseconds of a process folder and of the suite's Wine server over a stretch of time.
struct CpuOver {
    double process = 0;
    double server = 0;
    double wallMilliseconds = 0;
};

CpuOver cpuOver(const std::string& processFolder, DWORD milliseconds) {
    const std::string server = hostServerFolder();
    const double processBefore = hostCpuMillisecondsIn(processFolder);
    const double serverBefore = hostCpuMillisecondsIn(server);
    const ULONGLONG start = GetTickCount64();
    Sleep(milliseconds);
    CpuOver used;
    used.process = hostCpuMillisecondsIn(processFolder) - processBefore;
    used.server = hostCpuMillisecondsIn(server) - serverBefore;
    used.wallMilliseconds = double(GetTickCount64() - start);
    EXPECT_GE(processBefore, 0) << "the process was not found under Z:\\proc";
    EXPECT_GE(serverBefore, 0) << "the Wine server was not found under Z:\\proc";
    return used;
}

std::vector<double> ratios(const std::vector<double>& ours, const std::vector<double>& floor) {
    std::vector<double> result;
    for (std::size_t at = 0; at < ours.size() && at < floor.size(); ++at) {
        result.push_back(ours[at] / floor[at]);
    }
    return result;
}

TEST(AgainstTheFloor, StartUpToTheWindowShown) {
    std::vector<double> ours;
    std::vector<double> floor;
    for (int pair = 0; pair < startPairs; ++pair) {
        {
            RunningProgram program;
            ours.push_back(untilShown(program, programWindowClass));
        }
        {
            RunningProgram bare(floorOptions());
            floor.push_back(untilShown(bare, floorClass));
        }
        ASSERT_GT(ours.back(), 0) << "the main window did not show";
        ASSERT_GT(floor.back(), 0) << "the floor's window did not show";
    }
    recordRow("start-up: process creation to the main window shown", "", spreadOf(ours), startPairs,
              "ms");
    recordRow("start-up: the floor", "", spreadOf(floor), startPairs, "ms");
    recordRow("start-up vs the floor", "<= 1.2x", spreadOf(ratios(ours, floor)), startPairs, "x");
}

TEST(AgainstTheFloor, PrivateMemoryAfterTenSecondsIdle) {
    std::vector<double> ours;
    std::vector<double> floor;
    for (int pair = 0; pair < pairs; ++pair) {
        // Side by side: both idle over the same ten seconds, started one after the other.
        RunningProgram program;
        ASSERT_GT(untilShown(program, programWindowClass), 0);
        RunningProgram bare(floorOptions());
        ASSERT_GT(untilShown(bare, floorClass), 0);
        Sleep(10000);
        ours.push_back(double(hostPrivateKib(program.programPath())) / 1024.0);
        floor.push_back(double(hostPrivateKib(bare.programPath())) / 1024.0);
        ASSERT_GT(ours.back(), 0);
        ASSERT_GT(floor.back(), 0);
    }
    recordRow("private memory (RssAnon) after 10 s idle", "", spreadOf(ours), pairs, "MiB");
    recordRow("private memory: the floor", "", spreadOf(floor), pairs, "MiB");
    recordRow("private memory vs the floor", "<= 1.5x", spreadOf(ratios(ours, floor)), pairs, "x");
}

// Per cent of one core: CPU milliseconds per 10 ms of wall time.
double percentOfACore(double used, double wallMilliseconds) {
    return used / wallMilliseconds * 100.0;
}

TEST(AgainstTheFloor, CpuWithTheAboutWindowOpen) {
    answerWith("normal");
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    const std::string folder = hostProcessFolder(program.programPath());
    std::vector<double> programExtra;
    std::vector<double> serverExtra;
    std::vector<double> bothExtra;
    std::vector<double> floorTimer;
    for (int pair = 0; pair < pairs; ++pair) {
        const CpuOver closed = cpuOver(folder, 5000);
        const HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        Sleep(1000);
        const CpuOver open = cpuOver(folder, 5000);
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(program.mainWindow());
        Sleep(1000);
        programExtra.push_back(percentOfACore(open.process, open.wallMilliseconds) -
                               percentOfACore(closed.process, closed.wallMilliseconds));
        serverExtra.push_back(percentOfACore(open.server, open.wallMilliseconds) -
                              percentOfACore(closed.server, closed.wallMilliseconds));
        bothExtra.push_back(programExtra.back() + serverExtra.back());

        // What the platform takes for a bare timer of the welcome line's 30 ms: the floor
        // running one that does nothing, beside the program with the About window closed.
        const std::string countFile = freshTestFolder("floor") + "\\ticks.txt";
        RunningProgram bare(floorOptions("--timer 30 " + countFile));
        ASSERT_GT(untilShown(bare, floorClass), 0);
        Sleep(1000);
        const CpuOver ticking = cpuOver(hostProcessFolder(bare.programPath()), 5000);
        floorTimer.push_back(percentOfACore(ticking.process, ticking.wallMilliseconds) +
                             percentOfACore(ticking.server, ticking.wallMilliseconds) -
                             percentOfACore(closed.server, closed.wallMilliseconds));
    }
    recordRow("About window open, extra CPU over closed: the program", "", spreadOf(programExtra),
              pairs, "% of a core");
    recordRow("About window open, extra CPU over closed: the Wine server", "",
              spreadOf(serverExtra), pairs, "% of a core");
    recordRow("About window open, extra CPU over closed: program + server", "<= 1%",
              spreadOf(bothExtra), pairs, "% of a core");
    recordRow("the floor's 30 ms timer that does nothing: program + server", "",
              spreadOf(floorTimer), pairs, "% of a core");
}

// The CPU of a cleaning cycle, at a 10 ms period (the platform's smallest), beside the floor
// running a timer of the same period that does nothing and counting its ticks: that count shows
// whether a timer of that period keeps pace, so that elapsed time over the period, times that
// pace, counts the cycles (each ends well within the period).
struct CycleFigures {
    std::vector<double> program;  // CPU per cycle, ms
    std::vector<double> server;   // the Wine server's CPU per cycle, ms
    std::vector<double> floor;    // the floor's CPU per tick, ms
    std::vector<double> pace;     // the floor's ticks over elapsed time / period
};

CycleFigures cyclesBesideTheFloor(const std::map<std::string, std::string>& environment, int count,
                                  DWORD stretch) {
    constexpr int period = 10;
    CycleFigures figures;
    for (int pair = 0; pair < count; ++pair) {
        double pace = 1;
        {
            const std::string countFile = freshTestFolder("floor") + "\\ticks.txt";
            RunningProgram bare(
                floorOptions("--timer " + std::to_string(period) + " " + countFile));
            EXPECT_GT(untilShown(bare, floorClass), 0);
            const ULONGLONG shown = GetTickCount64();
            Sleep(1000);
            const CpuOver used = cpuOver(hostProcessFolder(bare.programPath()), stretch);
            for (HWND window : topLevelWindows(bare.processId(), floorClass)) {
                PostMessageA(window, WM_CLOSE, 0, 0);
            }
            EXPECT_EQ(bare.waitForExit(), 0);
            const double expected = double(GetTickCount64() - shown) / period;
            pace = std::stod("0" + readFileBytes(countFile)) / expected;
            figures.floor.push_back(used.process / (used.wallMilliseconds / period * pace));
            figures.pace.push_back(pace);
        }
        StartOptions options;
        options.environment = environment;
        RunningProgram program(options);
        EXPECT_TRUE(program.mainWindow());
        typeInterval(program, std::to_string(period));
        startService(program, true);
        Sleep(1000);
        const CpuOver used = cpuOver(hostProcessFolder(program.programPath()), stretch);
        const double cycles = used.wallMilliseconds / period * pace;
        figures.program.push_back(used.process / cycles);
        figures.server.push_back(used.server / cycles);
    }
    return figures;
}

TEST(AgainstTheFloor, ACleaningCycleWithNothingToDelete) {
    // Nothing to delete: the three boxes name folders that are not there, so the guard lets
    // none of them through, and the recycle bin is empty.
    const std::string absent = freshTestFolder("absent");
    setShellFolderText("Cookies", absent + "\\Cookies");
    setShellFolderText("Cache", absent + "\\Cache");
    const CycleFigures figures = cyclesBesideTheFloor(
        {{"TEMP", absent + "\\Temp"}, {"TMP", absent + "\\Temp"}}, pairs, 5000);
    std::vector<double> recycleBin;
    for (int pair = 0; pair < pairs; ++pair) {
        // One call of the cycle's recycle-bin function on an empty bin, in a probe of its own.
        recycleBin.push_back(runRecycleBinProbe(1000).cpuMillisecondsPerCall);
    }
    recordRow("a cleaning cycle with nothing to delete: program CPU", "<= 0.5 ms",
              spreadOf(figures.program), pairs, "ms");
    recordRow("a cleaning cycle with nothing to delete: Wine server CPU", "",
              spreadOf(figures.server), pairs, "ms");
    recordRow("the floor's timer tick that does nothing: its CPU", "", spreadOf(figures.floor),
              pairs, "ms");
    recordRow("the floor's ticks over elapsed time / period", "", spreadOf(figures.pace), pairs,
              "x");
    recordRow("the platform's recycle-bin call alone (SHEmptyRecycleBinA, bin empty): its CPU", "",
              spreadOf(recycleBin), pairs, "ms");
}

// The three folders there and empty, in 5 pairs of 30 s: each is held, checked and listed at
// every cycle, and what lies above it is known from the cycles before. Beside it, the probe makes
// in the same run what such a cycle asks of the platform with no guard before it, as the cycle of
// the first version did: for each folder a file-system object and its GetFolder, then the recycle
// bins.
TEST(AgainstTheFloor, ACleaningCycleWhoseThreeFoldersAreThereAndEmpty) {
    const std::string cookies = freshTestFolder("Cookies");
    const std::string cache = freshTestFolder("Cache");
    const std::string temp = freshTestFolder("Temp");
    setShellFolderText("Cookies", cookies);
    setShellFolderText("Cache", cache);
    constexpr int runs = 5;
    const CycleFigures figures = cyclesBesideTheFloor({{"TEMP", temp}, {"TMP", temp}}, runs, 30000);
    std::vector<double> unguarded;
    std::vector<double> ratios;
    for (std::size_t pair = 0; pair < figures.program.size(); ++pair) {
        unguarded.push_back(runPlatformCallProbe("unguarded-cycle", 1500,
                                                 {{"CRUMVEX_PROBE_FOLDERS",
                                                   wide(cookies + "|" + cache + "|" + temp)}})
                                .cpuMillisecondsPerCall);
        ratios.push_back(figures.program[pair] / unguarded.back());
    }
    recordRow("a cycle whose three folders are there and empty: program CPU", "<= 0.6 ms",
              spreadOf(figures.program), runs, "ms");
    recordRow("a cycle whose three folders are there and empty: Wine server CPU", "",
              spreadOf(figures.server), runs, "ms");
    recordRow("  its platform calls with no guard (a file-system object and GetFolder each)", "",
              spreadOf(unguarded), runs, "ms");
    recordRow("  the cycle vs those calls", "", spreadOf(ratios), runs, "x");
    recordRow("  the floor's ticks over elapsed time / period", "", spreadOf(figures.pace), runs,
              "x");
}

}  // namespace
}  // namespace crumvex::e2e
