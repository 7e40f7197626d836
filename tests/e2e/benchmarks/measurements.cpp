/*
 * Gathers figures about a running program process and writes benchmark results. usageOf combines
 * the system process list's handle count, GetGuiResources, a recursive window count, and memory
 * and CPU figures read through the host_process helpers keyed by the program path. untilShown
 * polls the window list against the process's start tick. runPlatformCallProbe starts a separate
 * probe process and parses the numbers it writes to a file. recordResult and recordRow print each
 * line and append it to the file named by CRUMVEX_E2E_RESULTS, while LineCounter keeps a byte
 * offset and an unfinished line between calls so that repeated counts read only what was appended.
 */
#include "measurements.h"

#include <winternl.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <vector>

#include "host_process.h"
#include "suite.h"
#include "ui.h"

namespace crumvex::e2e {

namespace {

// Returns 0 when the function is not found, when the call fails for any reason (including a
// snapshot larger than the 1 MiB buffer), or when the process is not listed.
DWORD systemHandleCount(DWORD processId) {
    using QuerySystemInformation = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QuerySystemInformation>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<char> buffer(1 << 20);
    constexpr int systemProcessInformation = 5;
    if (!query || query(systemProcessInformation, buffer.data(), ULONG(buffer.size()), nullptr)) {
        return 0;
    }
    // Entries are chained by NextEntryOffset, measured from the current entry; an offset of 0
    // marks the last entry.
    for (std::size_t at = 0;;) {
        const auto* process = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(&buffer[at]);
        // UniqueProcessId is HANDLE-typed but holds the id, so it is narrowed to a DWORD for the
        // comparison.
        if (DWORD(reinterpret_cast<ULONG_PTR>(process->UniqueProcessId)) == processId) {
            return process->HandleCount;
        }
        if (process->NextEntryOffset == 0) {
            return 0;
        }
        at += process->NextEntryOffset;
    }
}

// Adds one for the window, then enumerates its children through this same callback; count carries
// a pointer to the caller's std::size_t.
BOOL CALLBACK countWindow(HWND window, LPARAM count) {
    ++*reinterpret_cast<std::size_t*>(count);
    EnumChildWindows(window, countWindow, count);
    return TRUE;
}

std::size_t windowCount(DWORD processId) {
    std::size_t count = 0;
    for (HWND window : topLevelWindows(processId)) {
        countWindow(window, LPARAM(&count));
    }
    return count;
}

}  // namespace

// Fields whose source is not found keep their defaults; cpuMilliseconds stays -1 when no process
// folder is found.
ProcessUsage usageOf(const std::string& programPath, HANDLE process, DWORD processId) {
    ProcessUsage usage;
    usage.handles = systemHandleCount(processId);
    usage.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    usage.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    usage.windows = windowCount(processId);
    usage.residentKib = hostStatusKib(programPath, "VmRSS");
    usage.privateKib = hostStatusKib(programPath, "RssAnon");
    const std::string folder = hostProcessFolder(programPath);
    if (!folder.empty()) {
        usage.cpuMilliseconds = hostCpuMillisecondsIn(folder);
    }
    return usage;
}

std::size_t hostPrivateKib(const std::string& programPath) {
    return hostStatusKib(programPath, "RssAnon");
}

double hostCpuMilliseconds(const std::string& programPath) {
    const std::string folder = hostProcessFolder(programPath);
    return hostCpuMillisecondsIn(folder);
}

// Polls every millisecond from the window list only. Time counts from process.startedAt(), so
// process creation is included; returns -1 once the process has exited or 30000 ms have passed.
double untilShown(const RunningProgram& process, const char* windowClass) {
    const auto shown = [&] {
        for (HWND window : topLevelWindows(process.processId(), windowClass)) {
            if (IsWindowVisible(window)) {
                return true;
            }
        }
        return false;
    };
    while (!shown()) {
        if (!process.running() || GetTickCount64() - process.startedAt() > 30000) {
            return -1;
        }
        Sleep(1);
    }
    return double(GetTickCount64() - process.startedAt());
}

PlatformCallFigures runPlatformCallProbe(const std::string& call, long calls,
                                         const std::map<std::string, std::wstring>& environment) {
    const std::string result = freshTestFolder("probe") + "\\figures.txt";
    StartOptions options;
    options.wideEnvironment = environment;
    options.programFile = probeFile("platform_call_probe.exe");
    options.copyProgram = false;
    options.arguments = call + " " + std::to_string(calls) + " " + result;
    RunningProgram probe(options);
    PlatformCallFigures figures;
    // When waitForExit (15-minute limit) returns non-zero, both figures keep their -1 defaults.
    if (probe.waitForExit(15 * 60 * 1000) != 0) {
        return figures;
    }
    std::istringstream numbers(readFileBytes(result));
    long baseline = 0;
    long end = 0;
    double cpu = -1;
    // The file holds whitespace-separated numbers: baseline and end KiB, then CPU milliseconds.
    // For example, 1200 1300 500 with calls 10000 gives growthKib 100 and 500 / 9500 ≈ 0.053 ms
    // per call; the calls > platformProbeWarmUp check avoids a zero or negative divisor.
    if (numbers >> baseline >> end) {
        figures.growthKib = end - baseline;
    }
    if (numbers >> cpu && calls > platformProbeWarmUp) {
        figures.cpuMillisecondsPerCall = cpu / double(calls - platformProbeWarmUp);
    }
    return figures;
}

// The stream is a temporary opened in append mode on each call, so every line lands at the file's
// end.
void recordResult(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    std::ofstream(suiteVariable("CRUMVEX_E2E_RESULTS"), std::ios::app) << line << "\n";
}

// Reopens the file on each call with full sharing, so a writer can keep it open, and resumes at
// offset_; a file that cannot be opened leaves the count unchanged.
std::size_t LineCounter::count() {
    const HANDLE file = CreateFileA(path_.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return counted_;
    }
    LARGE_INTEGER at{};
    at.QuadPart = LONGLONG(offset_);
    SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        offset_ += read;
        // Bytes after the last newline stay in partial_ until a later read completes their line,
        // so a line split across reads or calls is counted once.
        partial_.append(buffer, read);
        std::size_t end;
        while ((end = partial_.find('\n')) != std::string::npos) {
            if (partial_.compare(0, prefix_.size(), prefix_) == 0) {
                ++counted_;
            }
            partial_.erase(0, end + 1);
        }
    }
    CloseHandle(file);
    return counted_;
}

// Values are taken by value, so sorting leaves the caller's vector unchanged; empty input gives
// all zeros.
Spread spreadOf(std::vector<double> values) {
    if (values.empty()) {
        return {};
    }
    std::sort(values.begin(), values.end());
    return {values.front(), median(values), values.back()};
}

void recordRow(const std::string& measure, const std::string& goal, const Spread& spread,
               std::size_t pairs, const std::string& unit) {
    // %.3g keeps three significant figures, so 1234.5 is written as 1.23e+03.
    char figures[160];
    std::snprintf(figures, sizeof(figures), "%.3g|%.3g|%.3g|%zu", spread.min, spread.median,
                  spread.max, pairs);
    recordResult("row|" + measure + "|" + goal + "|" + figures + "|" + unit);
}

// {3,1,2,4} sorts to {1,2,3,4}, middle 2, giving (2+3)/2 = 2.5; {5,1,9} gives 5; empty gives 0.
double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace crumvex::e2e
