#include "suite.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace crumvex::e2e {

std::string suiteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        ADD_FAILURE() << name << " is not set: run the end-to-end tests through run-suite.sh";
        std::abort();
    }
    return value;
}

std::string suiteFolder() {
    return suiteVariable("CRUMVEX_E2E_ROOT");
}
std::string programFile() {
    return suiteVariable("CRUMVEX_E2E_PROGRAM");
}

std::string probeFile(const std::string& name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).replace_filename(name).string();
}

std::string freshTestFolder(const std::string& purpose) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':') {
            c = '_';
        }
    }
    static int serial = 0;
    const auto folder = std::filesystem::path(suiteFolder()) / "tests" /
                        (name + "." + std::to_string(++serial)) / purpose;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void createFolder(const std::string& path) {
    std::filesystem::create_directories(path);
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace crumvex::e2e
