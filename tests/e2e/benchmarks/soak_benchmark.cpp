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
// The cookies tree comes back between cycles until here.
constexpr std::size_t recreateUntil = 4000;

std::string describe(std::size_t cycle, const ProcessUsage& usage) {
    std::ostringstream line;
    line << "soak cycle=" << cycle << " handles=" << usage.handles << " gdi=" << usage.gdiObjects
         << " user=" << usage.userObjects << " windows=" << usage.windows
         << " private_kib=" << usage.privateKib << " resident_kib=" << usage.residentKib
         << " cpu_ms=" << std::size_t(usage.cpuMilliseconds);
    return line.str();
}

// A folder beside the suite's own, outside the stand-in's sandbox, holding one folder: every
// cycle hands that over and the stand-in refuses to delete it, so its GetFolder lines count the
// cycles whatever else there is to delete.
std::string countingFolder() {
    const std::string suite = suiteFolder();
    const std::string folder = suite.substr(0, suite.rfind('\\')) + "\\counted";
    createFolder(folder + "\\kept");
    return folder;
}

TEST(Soak, TenThousandCyclesAtTheSmallestInterval) {
    const std::string log = suiteVariable("CRUMVEX_TEST_FSO_LOG");
    const std::string cookies = freshTestFolder("Cookies");
    makeTree(cookies + "\\tree");
    const std::string counted = countingFolder();
    setShellFolderText("Cookies", cookies);
    setShellFolderText("Cache", counted);
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "1");
    startService(program, true);

    LineCounter cyclesSeen(log, "GetFolder " + counted + "\\kept ");
    // The tree in the cookies folder comes back only once a cycle has removed the last one, and
    // whole: made beside it and renamed into place, so no cycle ever meets it half made.
    LineCounter cookiesRemoved(log, "Delete " + cookies + "\\tree ok");
    std::size_t cookiesMade = 1;
    ProcessUsage baseline;
    ProcessUsage last;
    std::size_t nextSample = warmUp;
    const ULONGLONG started = GetTickCount64();
    for (std::size_t cycle = 0; cycle < cycles;) {
        Sleep(50);
        cycle = cyclesSeen.count();
        if (cycle < recreateUntil && cookiesRemoved.count() == cookiesMade) {
            const std::string staging = freshTestFolder("staging");
            makeTree(staging + "\\tree");
            ASSERT_TRUE(MoveFileA((staging + "\\tree").c_str(), (cookies + "\\tree").c_str()))
                << "error " << GetLastError();
            ++cookiesMade;
            // A name of its own: a page of the same name may still be going from the bin.
            putInRecycleBin("page-" + std::to_string(cookiesMade) + ".html");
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
    recordResult("soak: the cookies tree was made " + std::to_string(cookiesMade) +
                 " times and removed " + std::to_string(cookiesRemoved.count()) + " times");
    const double seconds = double(GetTickCount64() - started) / 1000.0;
    std::ostringstream summary;
    summary << "soak summary: " << cycles << " cycles in " << seconds
            << " s; growth after warm-up: handles " << long(last.handles) - long(baseline.handles)
            << ", windows " << long(last.windows) - long(baseline.windows) << ", private KiB "
            << long(last.privateKib) - long(baseline.privateKib) << ", resident KiB "
            << long(last.residentKib) - long(baseline.residentKib);
    recordResult(summary.str());

    // The platform's share: the recycle-bin call alone, as many times, in a process of its own.
    const long platformGrowth = runRecycleBinProbe(cycles).growthKib;
    recordResult("soak platform share: " + std::to_string(cycles) +
                 " calls of SHEmptyRecycleBinA alone grew a process by " +
                 std::to_string(platformGrowth) + " KiB");

    EXPECT_GT(baseline.handles, 0u) << "the handle count was read";
    EXPECT_GT(baseline.privateKib, 0u) << "the memory was read";
    EXPECT_EQ(cookiesRemoved.count(), cookiesMade) << "every tree made was removed";
    EXPECT_GT(cookiesMade, 100u) << "cycles deleted the cookies tree again and again";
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
