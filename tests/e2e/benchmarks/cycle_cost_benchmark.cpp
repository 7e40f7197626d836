// What a cleaning cycle costs deleting a tree of 10,000 small files, beside a plain recursive
// delete of the same tree on the same machine in the same run. (Cycles with nothing to delete
// are measured against the floor, in floor_comparison_benchmark.cpp.)

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "measurements.h"
#include "registry.h"
#include "suite.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// 100 folders of 100 small files each.
void makeLargeTree(const std::string& root) {
    for (int folder = 0; folder < 100; ++folder) {
        const std::string path = root + "\\f" + std::to_string(folder);
        createFolder(path);
        for (int file = 0; file < 100; ++file) {
            const std::string name = path + "\\" + std::to_string(file) + ".txt";
            const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
            DWORD written = 0;
            WriteFile(handle, "crumb", 5, &written, nullptr);
            CloseHandle(handle);
        }
    }
}

TEST(CycleCost, ACycleDeletingTenThousandFilesBesideAPlainRecursiveDelete) {
    const std::string log = suiteVariable("CRUMVEX_TEST_FSO_LOG");
    std::vector<double> program;
    std::vector<double> plain;
    for (int round = 0; round < 3; ++round) {
        const std::string cookies = freshTestFolder("Cookies");
        makeLargeTree(cookies);
        setShellFolderText("Cookies", cookies);
        setShellFolderText("Cache", cookies + "-none");
        RunningProgram running;
        ASSERT_TRUE(running.mainWindow());
        typeInterval(running, "300");
        LineCounter found(log, "GetFolder " + cookies + "\\");
        startService(running, true);
        // From the moment the cycle hands over the folder's first entry to the moment the
        // folder is empty.
        ASSERT_TRUE(waitUntil([&] { return found.count() > 0; }, 60000));
        const ULONGLONG start = GetTickCount64();
        while (!emptied(cookies)) {
            Sleep(1);
            ASSERT_LT(GetTickCount64() - start, 600000u);
        }
        program.push_back(double(GetTickCount64() - start));
        click(running.control(ids::stopButton.value));

        const std::string copy = freshTestFolder("plain");
        makeLargeTree(copy);
        const ULONGLONG plainStart = GetTickCount64();
        std::error_code error;
        std::filesystem::remove_all(copy, error);
        plain.push_back(double(GetTickCount64() - plainStart));
        ASSERT_FALSE(exists(copy));
    }
    std::ostringstream line;
    line << "deleting 10000 files: program cycle " << median(program)
         << " ms, plain recursive delete " << median(plain) << " ms, ratio "
         << median(program) / std::max(median(plain), 1.0) << " (medians of 3)";
    recordResult(line.str());
}

}  // namespace
}  // namespace crumvex::e2e
