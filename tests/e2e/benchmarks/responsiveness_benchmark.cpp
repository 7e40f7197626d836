// The window during a cleaning cycle over 100,000 files: how long it takes to answer a message,
// sampled every 10 ms, beside the same when no cycle runs; the tray menu opened in the middle of
// the cycle; and Stop, which ends the cycle once the folder it is in is emptied.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "measurements.h"
#include "registry.h"
#include "suite.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// 100 folders of 1000 files make the 100,000; the quarter and half marks below are counted in
// folders.
constexpr int folders = 100;
constexpr int filesPerFolder = 1000;

void makeHundredThousandFiles(const std::string& root) {
    for (int folder = 0; folder < folders; ++folder) {
        const std::string path = root + "\\f" + std::to_string(folder);
        createFolder(path);
        for (int file = 0; file < filesPerFolder; ++file) {
            // CREATE_ALWAYS with nothing written, so every file exists and is empty.
            const UniqueFile handle(
                CreateFileA((path + "\\" + std::to_string(file) + ".tmp").c_str(), GENERIC_WRITE, 0,
                            nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        }
    }
}

// Milliseconds until the window answers a message that asks nothing.
double answerMilliseconds(HWND window) {
    LARGE_INTEGER frequency;
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    DWORD_PTR result = 0;
    // WM_NULL does nothing, so the time is how long the window's thread takes to reach it. The
    // result is not checked, so a call that times out reports about 60000 ms.
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
    QueryPerformanceCounter(&end);
    return double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[std::size_t(share * double(values.size() - 1))];
}

std::string percentiles(const std::vector<double>& values) {
    std::ostringstream text;
    text.precision(3);
    text << "p50 " << percentile(values, 0.5) << ", p95 " << percentile(values, 0.95) << ", p99 "
         << percentile(values, 0.99) << ", max " << percentile(values, 1.0) << " ms over "
         << values.size() << " samples";
    return text.str();
}

TEST(Responsiveness, TheWindowDuringACycleOverAHundredThousandFiles) {
    // The file-operation log; the cycle's progress is read from its GetFolder lines.
    const std::string log = suiteVariable("CRUMVEX_TEST_FSO_LOG");
    for (int round = 0; round < 3; ++round) {
        const std::string cookies = freshTestFolder("Cookies");
        const std::string cache = freshTestFolder("Cache");
        // Cookies holds the 100,000 files; the cache tree must survive, which shows that Stop kept
        // the next folder from starting.
        makeHundredThousandFiles(cookies);
        makeTree(cache);
        setShellFolderText("Cookies", cookies);
        setShellFolderText("Cache", cache);
        RunningProgram running;
        const HWND window = running.mainWindow();
        ASSERT_TRUE(window);
        typeInterval(running, "1000");

        std::vector<double> idle;
        // 200 samples 10 ms apart, taken before the service starts, form the idle baseline.
        for (int sample = 0; sample < 200; ++sample) {
            idle.push_back(answerMilliseconds(window));
            Sleep(10);
        }

        // The cycle hands the folder's 100 subfolders over one by one: the menu is opened once a
        // quarter of them are gone, Stop pressed at half.
        LineCounter handedOver(log, "GetFolder " + cookies + "\\f");
        std::size_t handed = 0;
        startService(running, false);
        // cycleStart is taken only once the first subfolder is logged, so the cycle time excludes
        // service start-up.
        ASSERT_TRUE(waitUntil([&] { return (handed = handedOver.count()) > 0; }));
        const ULONGLONG cycleStart = GetTickCount64();
        std::vector<double> during;
        double menuMilliseconds = -1;
        double stopMilliseconds = -1;
        // Stop at half still lets the cycle finish the folder it is in, so this loop ends when
        // cookies is emptied.
        while (!emptied(cookies)) {
            during.push_back(answerMilliseconds(window));
            handed = handedOver.count();
            // With 100 folders, the menu opens at 25 handed over and Stop comes at 50. The else-if
            // and the menuMilliseconds >= 0 check make each happen once and keep Stop after the
            // menu.
            if (menuMilliseconds < 0 && handed >= folders / 4) {
                const ULONGLONG asked = GetTickCount64();
                notifyTrayIcon(window, WM_RBUTTONUP);
                const auto menu = waitForPopUpMenu(running.processId());
                ASSERT_TRUE(menu) << "the tray menu did not open during the cycle";
                menuMilliseconds = double(GetTickCount64() - asked);
                // Waiting for the menu to hide keeps later samples from running while it is still
                // open.
                PostMessageA(*menu, WM_KEYDOWN, VK_ESCAPE, 0);
                ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(*menu); }));
            } else if (menuMilliseconds >= 0 && stopMilliseconds < 0 && handed >= folders / 2) {
                const ULONGLONG asked = GetTickCount64();
                click(running.control(ids::stopButton.value));
                // Stop's time ends when Start is enabled again.
                ASSERT_TRUE(waitUntil([&] { return enabled(running, ids::startButton.value); }));
                stopMilliseconds = double(GetTickCount64() - asked);
            }
            Sleep(10);
        }
        const double cycleMilliseconds = double(GetTickCount64() - cycleStart);
        click(running.control(ids::exitButton.value));
        ASSERT_EQ(running.waitForExit(), 0);
        EXPECT_TRUE(emptied(cookies)) << "the 100,000 files are gone";
        EXPECT_FALSE(emptied(cache)) << "after Stop, no other folder was started";

        std::ostringstream line;
        // std::max with 0.001 keeps the ratio finite when idle p99 is 0.
        line << "round " << round + 1 << ": cycle over 100000 files " << cycleMilliseconds
             << " ms; WM_NULL answered during it: " << percentiles(during)
             << "; when idle: " << percentiles(idle) << "; p99 ratio during/idle "
             << percentile(during, 0.99) / std::max(percentile(idle, 0.99), 0.001)
             << "; tray menu open after " << menuMilliseconds << " ms (a quarter through); Stop "
             << "shown after " << stopMilliseconds << " ms (half through), the cycle ended with "
             << "the folder it was in (cache kept)";
        recordResult(line.str());
    }
}

}  // namespace
}  // namespace crumvex::e2e
