// Memory with the service at 10 ms and nothing to delete: the program's private memory and its
// own heap use (the counting build, tests/e2e/probes/counting_allocator.cpp) sampled while it
// runs, each fitted as growth per cycle with its confidence; then each platform call of such a
// cycle alone, as many times, in a probe of its own: what grows is the program's or the
// platform's. CRUMVEX_SOAK_MINUTES sets the length (30 unless set).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "counting_allocator.h"
#include "folders.h"
#include "main_window.h"
#include "measurements.h"
#include "registry.h"
#include "suite.h"

namespace crumvex::e2e {
namespace {

constexpr int period = 10;  // milliseconds, the platform's smallest
constexpr int sampleEveryMilliseconds = 10000;
constexpr double warmUpMilliseconds = 60000;  // heaps and caches settle first

struct Sample {
    double cycles;
    double privateBytes;
    double ownLiveBytes;
};

// The slope of y over x by least squares and half the width of its 95 % confidence interval.
struct Slope {
    double perCycle = 0;
    double plusMinus = 0;
};

template <class Value>
Slope fitSlope(const std::vector<Sample>& samples, Value value) {
    const double n = double(samples.size());
    double meanX = 0;
    double meanY = 0;
    for (const Sample& s : samples) {
        meanX += s.cycles / n;
        meanY += value(s) / n;
    }
    double sxx = 0;
    double sxy = 0;
    for (const Sample& s : samples) {
        sxx += (s.cycles - meanX) * (s.cycles - meanX);
        sxy += (s.cycles - meanX) * (value(s) - meanY);
    }
    Slope slope;
    slope.perCycle = sxy / sxx;
    double residuals = 0;
    for (const Sample& s : samples) {
        const double e = value(s) - meanY - slope.perCycle * (s.cycles - meanX);
        residuals += e * e;
    }
    slope.plusMinus = 1.96 * std::sqrt(residuals / (n - 2) / sxx);
    return slope;
}

class OwnAllocationsView {
  public:
    explicit OwnAllocationsView(DWORD processId)
        : mapping_(OpenFileMappingA(FILE_MAP_READ, FALSE, ownAllocationsName(processId, name_))),
          view_(mapping_ ? static_cast<const OwnAllocations*>(
                               MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0))
                         : nullptr) {}
    ~OwnAllocationsView() {
        if (view_) {
            UnmapViewOfFile(view_);
        }
        if (mapping_) {
            CloseHandle(mapping_);
        }
    }
    OwnAllocationsView(const OwnAllocationsView&) = delete;
    OwnAllocationsView& operator=(const OwnAllocationsView&) = delete;
    const OwnAllocations* get() const { return view_; }

  private:
    char name_[64] = {};
    HANDLE mapping_;
    const OwnAllocations* view_;
};

std::string perCycle(const Slope& slope) {
    std::ostringstream text;
    text.precision(3);
    text << slope.perCycle << " +- " << slope.plusMinus << " bytes a cycle";
    return text.str();
}

TEST(MemorySoak, NothingToDeleteAtTheSmallestInterval) {
    const char* minutesSet = std::getenv("CRUMVEX_SOAK_MINUTES");
    const double minutes = minutesSet ? std::atof(minutesSet) : 30;
    // The three folders are not there: each cycle's guard looks and lets none through, and the
    // recycle bin is empty.
    const std::string absent = freshTestFolder("absent") + "\\not-there";
    setShellFolderText("Cookies", absent + "\\Cookies");
    setShellFolderText("Cache", absent + "\\Cache");
    StartOptions options;
    options.programFile = probeFile("crumvex_counting.exe");
    options.environment["TEMP"] = absent + "\\Temp";
    options.environment["TMP"] = absent + "\\Temp";
    RunningProgram program(options);
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, std::to_string(period));
    startService(program, true);
    const OwnAllocationsView own(program.processId());
    ASSERT_TRUE(own.get()) << "the counting build shares its counters";

    // A bare timer of the same period beside it: its ticks are the cycles the program's timer
    // gave on this machine, as loaded as it was.
    const std::string countFile = freshTestFolder("floor") + "\\ticks.txt";
    StartOptions floorOptions;
    floorOptions.programFile = probeFile("crumvex_floor.exe");
    floorOptions.arguments = "--timer " + std::to_string(period) + " " + countFile;
    RunningProgram floor(floorOptions);
    ASSERT_GT(untilShown(floor, "FloorWindow"), 0);

    const ULONGLONG started = GetTickCount64();
    std::vector<Sample> samples;
    std::vector<double> elapsedAt;
    for (double elapsed = 0; elapsed < minutes * 60000;
         elapsed = double(GetTickCount64() - started)) {
        Sleep(sampleEveryMilliseconds);
        ASSERT_TRUE(program.running());
        elapsed = double(GetTickCount64() - started);
        if (elapsed < warmUpMilliseconds) {
            continue;
        }
        const double privateKib = double(hostPrivateKib(program.programPath()));
        samples.push_back({elapsed / period, privateKib * 1024, double(own.get()->liveBytes)});
        std::ostringstream line;
        line << "memory soak: " << long(elapsed / 1000) << " s private_kib=" << long(privateKib)
             << " own_live_bytes=" << own.get()->liveBytes
             << " own_live_blocks=" << own.get()->liveBlocks
             << " own_allocations=" << own.get()->allocations;
        recordResult(line.str());
    }
    const double elapsed = double(GetTickCount64() - started);
    for (HWND window : topLevelWindows(floor.processId(), "FloorWindow")) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    ASSERT_EQ(floor.waitForExit(), 0);
    // Cycles as the bare timer counted them over the same time, spread evenly.
    const double pace = std::stod("0" + readFileBytes(countFile)) / (elapsed / period);
    for (Sample& sample : samples) {
        sample.cycles *= pace;
    }
    ASSERT_GT(samples.size(), 2u);
    const Slope privateGrowth = fitSlope(samples, [](const Sample& s) { return s.privateBytes; });
    const Slope ownGrowth = fitSlope(samples, [](const Sample& s) { return s.ownLiveBytes; });
    const double cycles = samples.back().cycles - samples.front().cycles;
    recordResult("memory soak: " + std::to_string(long(cycles)) + " cycles measured (timer pace " +
                 std::to_string(pace) + "); private memory " + perCycle(privateGrowth) +
                 "; the program's own heap " + perCycle(ownGrowth));

    // Each platform call of such a cycle alone, in a process of its own.
    constexpr long probeCalls = 10000;
    for (const char* call : {"recycle-bin", "missing-folder", "box-text", "timer-tick"}) {
        const PlatformCallFigures figures = runPlatformCallProbe(call, probeCalls);
        const double bytesPerCall =
            double(figures.growthKib) * 1024 / double(probeCalls - platformProbeWarmUp);
        recordResult(std::string("memory soak probe: ") + call + " alone, " +
                     std::to_string(probeCalls) + " calls: private memory grew " +
                     std::to_string(figures.growthKib) + " KiB, " + std::to_string(bytesPerCall) +
                     " bytes a call");
        EXPECT_GE(figures.cpuMillisecondsPerCall, 0) << call << " ran";
    }
    // The program's own heap stays flat: what it holds does not grow with the cycles.
    EXPECT_LT(ownGrowth.perCycle - ownGrowth.plusMinus, 1.0);
}

}  // namespace
}  // namespace crumvex::e2e
