// Times decodePicture on each file named on the command line and prints one line a file:
//   name<TAB>decoded WxH, N frames | refused<TAB>fastest ms<TAB>median ms<TAB>runs
// Each file is decoded at least three times and for at least half a second of wall time, at
// most 50 times. Comparing the figures is the caller's business: they only mean something next
// to a reference decoded in the same run.

#ifdef _WIN32
#include <windows.h>
#else
#include <time.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "toolkit/picture/picture.h"

namespace {

using crumvex::Bytes;

constexpr int minimumRuns = 3;
constexpr int maximumRuns = 50;
constexpr double minimumMilliseconds = 500;

// Wall time in milliseconds from the platform's monotonic clock. Not <chrono>: its unit suffixes
// cannot be compiled to the program's GBK execution character set.
double nowMilliseconds() {
#ifdef _WIN32
    LARGE_INTEGER frequency;
    LARGE_INTEGER counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
#endif
}

Bytes readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string outcome(const std::optional<crumvex::picture::Picture>& picture) {
    if (!picture) {
        return "refused";
    }
    return "decoded " + std::to_string(picture->width) + "x" + std::to_string(picture->height) +
           ", " + std::to_string(picture->frames.size()) + " frames";
}

void benchmark(const char* path) {
    const Bytes bytes = readFile(path);
    std::vector<double> times;
    std::string result;
    const double start = nowMilliseconds();
    while (times.size() < static_cast<std::size_t>(maximumRuns) &&
           (times.size() < static_cast<std::size_t>(minimumRuns) ||
            nowMilliseconds() - start < minimumMilliseconds)) {
        const double before = nowMilliseconds();
        const auto picture = crumvex::picture::decodePicture(bytes);
        times.push_back(nowMilliseconds() - before);
        result = outcome(picture);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s\t%s\t%.3f\t%.3f\t%zu\n",
                std::filesystem::path(path).filename().string().c_str(), result.c_str(),
                times.front(), times[times.size() / 2], times.size());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_benchmark FILE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        benchmark(argv[i]);
    }
    return 0;
}
