#pragma once
// What the benchmarks measure of the program's process, and where they write it down.

#include <windows.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "program.h"

namespace crumvex::e2e {

inline constexpr const char* programWindowClass = "CrumvexWindow";

// Milliseconds from just before the process was created to a visible window of the class,
// watched from the window list alone, so nothing waits on the process's message loop; negative
// when none shows within 30 s.
double untilShown(const RunningProgram& process, const char* windowClass);

// What the platform-call probe measured: one platform call of the cycle alone (a CALL name of
// tests/e2e/probes/platform_call_probe.cpp), made `calls` times in a process of its own; the
// first platformProbeWarmUp warm it up.
inline constexpr long platformProbeWarmUp = 500;
struct PlatformCallFigures {
    long growthKib = -1;                 // private memory after the warm-up to the end
    double cpuMillisecondsPerCall = -1;  // after the warm-up
};
PlatformCallFigures runPlatformCallProbe(
    const std::string& call, long calls,
    const std::map<std::string, std::wstring>& environment = {});
inline PlatformCallFigures runRecycleBinProbe(long calls) {
    return runPlatformCallProbe("recycle-bin", calls);
}

// The program process's use of system resources. Wine counts neither GDI nor USER objects
// (GetGuiResources gives 0), so the windows the process owns stand in for USER objects, and
// memory comes from the Linux process table that Wine shows as Z:\proc.
struct ProcessUsage {
    DWORD handles = 0;            // as the system's process list counts them
    DWORD gdiObjects = 0;         // 0 where the platform does not count them
    DWORD userObjects = 0;        // likewise
    std::size_t windows = 0;      // top-level and child windows of the process
    std::size_t residentKib = 0;  // VmRSS
    std::size_t privateKib = 0;   // RssAnon: resident memory that is the process's own
    double cpuMilliseconds = -1;  // user and system time so far; negative when not found
};

ProcessUsage usageOf(const std::string& programPath, HANDLE process, DWORD processId);

// RssAnon of the program's process: resident memory that is its own. 0 when not found.
std::size_t hostPrivateKib(const std::string& programPath);

// The CPU time (user and system) that Linux has counted for the program's process, found by
// its command line under Z:\proc: Wine's own count for another process is not kept up to
// date. Negative when the process cannot be found.
double hostCpuMilliseconds(const std::string& programPath);

// Appends a line to the results file (CRUMVEX_E2E_RESULTS) and shows it.
void recordResult(const std::string& line);

// Counts the lines of a growing log file that start with a prefix, reading only what is new.
class LineCounter {
  public:
    LineCounter(std::string path, std::string prefix)
        : path_(std::move(path)), prefix_(std::move(prefix)) {}
    std::size_t count();

  private:
    std::string path_;
    std::string prefix_;
    std::size_t offset_ = 0;
    std::string partial_;
    std::size_t counted_ = 0;
};

double median(std::vector<double> values);

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};
Spread spreadOf(std::vector<double> values);

// A row of the benchmark table, "row|measure|goal|min|median|max|pairs|unit", which
// scripts/benchmark.sh prints.
void recordRow(const std::string& measure, const std::string& goal, const Spread& spread,
               std::size_t pairs, const std::string& unit);

}  // namespace crumvex::e2e
