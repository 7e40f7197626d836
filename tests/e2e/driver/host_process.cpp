#include "host_process.h"

#include <filesystem>

#include "suite.h"

namespace crumvex::e2e {

std::string hostProcessFolder(const std::string& programPath) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("Z:\\proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") == std::string::npos &&
            readFileBytes(entry.path().string() + "\\cmdline").find(programPath) !=
                std::string::npos) {
            return entry.path().string();
        }
    }
    return {};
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
