// The fatal runtime error: a library or export that cannot be found ends the program with an
// error box naming both and exit code -1, and nothing of the program runs while the box shows.

#include <gtest/gtest.h>

#include <algorithm>

#include "folders.h"
#include "ids/main_window.h"
#include "main_window.h"
#include "program.h"
#include "suite.h"
#include "ui.h"

namespace crumvex::e2e {
namespace {

struct MissingBinding {
    const char* library;
    const char* exportName;
};

class FatalError : public testing::TestWithParam<MissingBinding> {};

TEST_P(FatalError, ErrorBoxNamesLibraryAndExportThenExitCodeIsMinusOne) {
    const MissingBinding binding = GetParam();
    StartOptions options;
    options.programFile = probeFile("missing_library_probe.exe");
    options.copyProgram = false;
    options.arguments = std::string(binding.library) + " " + binding.exportName;
    RunningProgram probe(options);

    const auto box = waitForMessageBox(probe.processId(), "运行时错误");
    ASSERT_TRUE(box) << "no error box";
    EXPECT_NE(box->text.find(binding.library), std::string::npos) << box->text;
    EXPECT_NE(box->text.find(binding.exportName), std::string::npos) << box->text;
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), nullptr) << "the error box has no owner";
    pressMessageBoxButton(box->window, IDOK);
    EXPECT_EQ(probe.waitForExit(), -1);
}

INSTANTIATE_TEST_SUITE_P(, FatalError,
                         testing::Values(MissingBinding{"crumvex-missing.dll", "AnyFunction"},
                                         MissingBinding{"kernel32.dll", "NoSuchExport"}));

// Work that fails while the end of the program waits for it, after the event loop has ended: the
// box comes all the same, naming in the user's language what failed, and the process ends.
TEST(FatalErrorAfterTheEventLoop, EndsTheProcessWithTheBox) {
    StartOptions options;
    options.programFile = probeFile("late_failure_probe.exe");
    options.copyProgram = false;
    RunningProgram probe(options);

    const auto box = waitForMessageBox(probe.processId(), "运行时错误");
    ASSERT_TRUE(box) << "no error box: the process waits for ever";
    EXPECT_NE(box->text.find("后台清理"), std::string::npos) << box->text;
    EXPECT_NE(box->text.find("注入的故障"), std::string::npos) << box->text;
    pressMessageBoxButton(box->window, IDOK);
    EXPECT_EQ(probe.waitForExit(), -1);
}

// The program's work stops before the box shows: the cleaning timer with a cycle that fails at
// each tick would otherwise go on deleting, and open a box per tick, under the box.
class FatalErrorWhileCleaning : public testing::Test {
  protected:
    std::string cookies = freshTestFolder("Cookies");
    std::size_t deletions() {
        const auto lines = logLines(suiteVariable("CRUMVEX_TEST_FSO_LOG"));
        return std::size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("Delete ");
        }));
    }
};

TEST_F(FatalErrorWhileCleaning, NoCycleRunsAndNoOtherBoxShowsOnceTheBoxIsUp) {
    // The recycle-bin function, bound at the first cycle's end, cannot be found.
    StartOptions options;
    options.programFile = probeFile("crumvex_hidden_exports.exe");
    options.environment["CRUMVEX_TEST_HIDDEN_EXPORTS"] = "SHEmptyRecycleBinA";
    RunningProgram program(options);
    ASSERT_TRUE(program.mainWindow());
    makeTree(cookies);
    typePath(program, ids::cookiesPathBox.value, cookies);
    typeInterval(program, "50");
    // The timer runs from the click on: the first cycle fails under the start confirmation.
    click(program.control(ids::startButton.value));

    const auto box = waitForMessageBox(program.processId(), "运行时错误");
    ASSERT_TRUE(box) << "no error box";
    EXPECT_NE(box->text.find("SHEmptyRecycleBinA"), std::string::npos) << box->text;
    const std::size_t deletedBeforeTheBox = deletions();
    EXPECT_GE(deletedBeforeTheBox, 1u) << "the first cycle deleted before it failed";
    makeTree(cookies);  // what another cycle would delete
    Sleep(2000);        // forty periods of the timer
    EXPECT_EQ(deletions(), deletedBeforeTheBox) << "a cycle ran under the error box";
    EXPECT_TRUE(exists(cookies));
    EXPECT_EQ(topLevelWindows(program.processId(), "#32770", "运行时错误").size(), 1u)
        << "one error box only";
    pressMessageBoxButton(box->window, IDOK);
    EXPECT_EQ(program.waitForExit(), -1);
}

}  // namespace
}  // namespace crumvex::e2e
