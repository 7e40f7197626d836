// Empties the recycle bins the way the cleaning cycle does, COUNT times, and writes how much
// private memory the process had after a warm-up and at the end, and the CPU milliseconds the
// calls after the warm-up took: the platform's own share of what a long run of the program
// grows, and of what a cycle costs.
// Usage: recycle_bin_probe.exe COUNT RESULT_FILE

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "measurements.h"
#include "suite.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    const long count = std::atol(argv[1]);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    constexpr long warmUp = 500;
    std::size_t baseline = 0;
    double cpuAtWarmUp = 0;
    for (long call = 0; call < count; ++call) {
        if (call == warmUp) {
            baseline = crumvex::e2e::hostPrivateKib(self);
            cpuAtWarmUp = crumvex::e2e::hostCpuMilliseconds(self);
        }
        SHEmptyRecycleBinA(GetDesktopWindow(), "", SHERB_NOCONFIRMATION);
    }
    const std::size_t end = crumvex::e2e::hostPrivateKib(self);
    const double cpu = crumvex::e2e::hostCpuMilliseconds(self) - cpuAtWarmUp;
    crumvex::e2e::writeFileBytes(
        argv[2], std::to_string(baseline) + " " + std::to_string(end) + " " + std::to_string(cpu));
    return 0;
}
