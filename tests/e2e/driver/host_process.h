#pragma once
// What Linux knows of the program's process: Wine shows the host's process table as Z:\proc,
// and its figures are kept up to date where Wine's own for another process are not.

#include <cstddef>
#include <string>

namespace crumvex::e2e {

// The process's folder under Z:\proc, found by the program file on its command line; empty
// when it is not running.
std::string hostProcessFolder(const std::string& programPath);

// A "Name:   1234 kB" field of the process's status (VmRSS, VmHWM, RssAnon, ...); 0 when the
// process or the field is not found.
std::size_t hostStatusKib(const std::string& programPath, const std::string& field);

// The threads and the open files of the process, as Linux counts them (its task and fd
// folders); both 0 when it is not running.
struct HostThreadsAndFiles {
    std::size_t threads = 0;
    std::size_t openFiles = 0;
};
HostThreadsAndFiles hostThreadsAndFiles(const std::string& programPath);

// The folder under Z:\proc of this suite's Wine server (the one whose WINEPREFIX is the
// suite's); empty when it is not found.
std::string hostServerFolder();

// The CPU time, user and system, that Linux has counted for a process folder under Z:\proc, in
// milliseconds; negative when it cannot be read.
double hostCpuMillisecondsIn(const std::string& folder);

}  // namespace crumvex::e2e
