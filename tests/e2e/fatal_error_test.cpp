// The fatal runtime error: a library or export that cannot be found ends the program with an
// error box naming both and exit code -1.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace crumvex::e2e
