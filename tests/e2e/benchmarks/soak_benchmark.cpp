// A soak run: ten thousand cleaning cycles at the smallest interval, part of them with folders
// to delete, while the process's handles, GDI and USER objects and private bytes are sampled.
// A program that ticks every second for weeks must not grow.

#include <gtest/gtest.h>

#include <sstream>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "measurements.h"
#include "registry.h"
#include "suite.h"

namespace crumvex::e2e {
namespace {

constexpr std::size_t cycles = 10000;
constexpr std::size_t warmUp = 500;
constexpr std::size_t sampleEvery = 500;
// Folders come back between cycles until here.
constexpr std::size_t recreateUntil = 4000;

std::string describe(std::size_t cycle, const ProcessUsage& usage) {
    std::ostringstream line;
    line << "soak cycle=" << cycle << " handles=" << usage.handles << " gdi=" << usage.gdiObjects
         << " user=" << usage.userObjects << " windows=" << usage.windows
         << " private_kib=" << usage.privateKib << " resident_kib=" << usage.residentKib
         << " cpu_ms=" << std::size_t(usage.cpuMilliseconds);
    return line.str();
}

// Runs the recycle-bin probe and gives how much its private memory grew after warm-up.
long recycleBinGrowthKib(std::size_t calls) {
    const std::string result = freshTestFolder("probe") + "\\growth.txt";
    StartOptions options;
    options.programFile = probeFile("recycle_bin_probe.exe");
    options.copyProgram = false;
    options.arguments = std::to_string(calls) + " " + result;
    RunningProgram probe(options);
    if (probe.waitForExit(15 * 60 * 1000) != 0) {
        return -1;
    }
    std::istringstream numbers(readFileBytes(result));
    long baseline = 0;
    long end = 0;
    numbers >> baseline >> end;
    return end - baseline;
}

TEST(Soak, TenThousandCyclesAtTheSmallestInterval) {
    const std::string cookies = freshTestFolder("Cookies");
    const std::string cache = freshTestFolder("Cache");
    setShellFolderText("Cookies", cookies);
    setShellFolderText("Cache", cache);
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "1");
    startService(program, true);

    // Every cycle asks for three folders, so a third of the GetFolder calls counts cycles.
    LineCounter folderCalls(suiteVariable("CRUMVEX_TEST_FSO_LOG"), "GetFolder ");
    ProcessUsage baseline;
    ProcessUsage last;
    std::size_t nextSample = warmUp;
    const ULONGLONG started = GetTickCount64();
    for (std::size_t cycle = 0; cycle < cycles;) {
        Sleep(50);
        cycle = folderCalls.count() / 3;
        if (cycle < recreateUntil && !exists(cookies)) {
            makeTree(cookies);
            putInRecycleBin("page-" + std::to_string(cycle) + ".html");
        }
        if (cycle >= nextSample) {
            last = usageOf(program.programPath(), program.process(), program.processId());
            recordResult(describe(cycle, last));
            if (nextSample == warmUp) {
                baseline = last;
            }
            nextSample += sampleEvery;
        }
        ASSERT_TRUE(program.running());
        ASSERT_LT(GetTickCount64() - started, 30u * 60 * 1000) << "stuck at cycle " << cycle;
    }
    const double seconds = double(GetTickCount64() - started) / 1000.0;
    std::ostringstream summary;
    summary << "soak summary: " << cycles << " cycles in " << seconds
            << " s; growth after warm-up: handles " << long(last.handles) - long(baseline.handles)
            << ", windows " << long(last.windows) - long(baseline.windows) << ", private KiB "
            << long(last.privateKib) - long(baseline.privateKib) << ", resident KiB "
            << long(last.residentKib) - long(baseline.residentKib);
    recordResult(summary.str());

    // The platform's share: the recycle-bin call alone, as many times, in a process of its own.
    const long platformGrowth = recycleBinGrowthKib(cycles);
    recordResult("soak platform share: " + std::to_string(cycles) +
                 " calls of SHEmptyRecycleBinA alone grew a process by " +
                 std::to_string(platformGrowth) + " KiB");

    EXPECT_GT(baseline.handles, 0u) << "the handle count was read";
    EXPECT_GT(baseline.privateKib, 0u) << "the memory was read";
    EXPECT_LE(last.handles, baseline.handles + 8);
    EXPECT_EQ(last.windows, baseline.windows);
    // What grows beyond the platform's own share is ours: allow noise of a quarter of it, and
    // 512 KiB of heap settling.
    const long programGrowth = long(last.privateKib) - long(baseline.privateKib);
    EXPECT_LE(programGrowth, platformGrowth + platformGrowth / 4 + 512);

    click(program.control(ids::exitButton.value));
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
}  // namespace crumvex::e2e
