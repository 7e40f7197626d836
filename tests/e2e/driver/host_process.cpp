#include "host_process.h"

#include <filesystem>
#include <sstream>

#include "suite.h"

namespace crumvex::e2e {

namespace {

// The first process folder under Z:\proc that a test accepts.
template <typename Test>
std::string firstProcessFolder(Test&& accepts) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("Z:\\proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            accepts(entry.path().string())) {
            return entry.path().string();
        }
    }
    return {};
}

}  // namespace

std::string hostProcessFolder(const std::string& programPath) {
    return firstProcessFolder([&](const std::string& folder) {
        return readFileBytes(folder + "\\cmdline").find(programPath) != std::string::npos;
    });
}

std::string hostServerFolder() {
    // Each suite has a Wine prefix and so a server of its own; the server was started with the
    // prefix in its environment.
    const std::string prefix =
        std::string("WINEPREFIX=") + suiteVariable("CRUMVEX_E2E_WINEPREFIX") + '\0';
    return firstProcessFolder([&](const std::string& folder) {
        return readFileBytes(folder + "\\comm").starts_with("wineserver") &&
               ("\0" + readFileBytes(folder + "\\environ")).find('\0' + prefix) !=
                   std::string::npos;
    });
}

double hostCpuMillisecondsIn(const std::string& folder) {
    // Fields 14 and 15 of stat, user and system time, counted after the parenthesised name.
    std::istringstream stat(readFileBytes(folder + "\\stat"));
    std::string field;
    if (folder.empty() || !std::getline(stat, field, ')')) {
        return -1;
    }
    double ticks = 0;
    for (int index = 3; index <= 15 && stat >> field; ++index) {
        if (index == 14 || index == 15) {
            ticks += std::stod(field);
        }
    }
    constexpr double ticksPerSecond = 100;  // the kernel's USER_HZ on Linux
    return ticks * 1000.0 / ticksPerSecond;
}

HostThreadsAndFiles hostThreadsAndFiles(const std::string& programPath) {
    const std::string folder = hostProcessFolder(programPath);
    if (folder.empty()) {
        return {};
    }
    const auto entries = [&](const char* name) {
        std::error_code error;
        std::size_t count = 0;
        for (std::filesystem::directory_iterator at(folder + "\\" + name, error), end;
             !error && at != end; at.increment(error)) {
            ++count;
        }
        return count;
    };
    return {entries("task"), entries("fd")};
}

std::size_t hostStatusKib(const std::string& programPath, const std::string& field) {
    const std::string folder = hostProcessFolder(programPath);
    if (folder.empty()) {
        return 0;
    }
    const std::string status = "\n" + readFileBytes(folder + "\\status");
    const auto at = status.find("\n" + field + ":");
    return at == std::string::npos ? 0 : std::stoul(status.substr(at + field.size() + 2));
}

}  // namespace crumvex::e2e
