#include "cleaning/cleaning_cycle.h"

#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

class CleaningCycle : public MainWindowTest {
  protected:
    void SetUp() override {
        load();
        toolkit.setText(ids::cookiesPathBox, "C:\\Cookies");
        toolkit.setText(ids::cachePathBox, "C:\\Cache");
        toolkit.setText(ids::tempPathBox, "C:\\Temp\\");
        toolkit.existingFolders = {"C:\\Cookies", "C:\\Cache", "C:\\Temp\\"};
        toolkit.click(ids::startButton);
        toolkit.log.clear();
    }

    std::vector<std::string> deletionOf(const std::string& path) {
        return {"createObject scripting.FileSystemObject",
                "call GetFolder(" + path + ")",
                "call Delete()",
                "deleted " + path,
                "release FileSystemObject",
                "release Folder " + path};
    }
    std::vector<std::string> recycleBins() {
        return {"externalFunction user32!GetDesktopWindow", "GetDesktopWindow()",
                "externalFunction shell32.dll!SHEmptyRecycleBinA",
                "SHEmptyRecycleBinA(65552,\"\",1)"};
    }
};

TEST_F(CleaningCycle, DeletesTheThreeFoldersInBoxOrderThenEmptiesTheRecycleBins) {
    toolkit.tick(ids::cleanTimer);
    std::vector<std::string> expected;
    // Each folder goes to the component in its normal form: "C:\Temp\" as "C:\Temp".
    for (const char* path : {"C:\\Cookies", "C:\\Cache", "C:\\Temp"}) {
        const auto steps = deletionOf(path);
        expected.insert(expected.end(), steps.begin(), steps.end());
    }
    const auto bins = recycleBins();
    expected.insert(expected.end(), bins.begin(), bins.end());
    EXPECT_EQ(toolkit.log, expected);
    EXPECT_TRUE(toolkit.existingFolders.empty());
    EXPECT_EQ(toolkit.liveAutomationObjects(), 0) << "no object outlives its folder";
}

TEST_F(CleaningCycle, ASlotWithoutAFolderIsSkippedAndTheOthersStillRun) {
    toolkit.setText(ids::cookiesPathBox, "未能成功检测到系统Cookies目录...");
    toolkit.setText(ids::cachePathBox, "");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("deleted"), (std::vector<std::string>{"deleted C:\\Temp"}));
    // Neither text names a folder: no object is made for them.
    EXPECT_EQ(toolkit.logged("createObject").size(), 1u);
    EXPECT_EQ(toolkit.logged("call GetFolder"),
              (std::vector<std::string>{"call GetFolder(C:\\Temp)"}));
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
    EXPECT_EQ(toolkit.liveAutomationObjects(), 0);
}

TEST_F(CleaningCycle, AFolderThatMayNotGoIsSkippedWhileTheOthersAreDeleted) {
    toolkit.existingFolders.insert("C:\\Users\\user");
    toolkit.setText(ids::cookiesPathBox, "C:\\Users\\user");
    toolkit.setText(ids::cachePathBox, "C:\\");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("call GetFolder"),
              (std::vector<std::string>{"call GetFolder(C:\\Temp)"}));
    EXPECT_TRUE(toolkit.existingFolders.contains("C:\\Users\\user"));
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
}

TEST_F(CleaningCycle, ReadsTheBoxesAfreshAndFindsAFolderAgainOnceItIsBack) {
    toolkit.tick(ids::cleanTimer);
    toolkit.tick(ids::cleanTimer);
    EXPECT_TRUE(toolkit.logged("deleted").size() == 3u) << "removed folders are skipped";
    toolkit.existingFolders = {"C:\\Cookies", "D:\\typed"};
    toolkit.setText(ids::cachePathBox, "D:\\typed");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("deleted"),
              (std::vector<std::string>{"deleted C:\\Cookies", "deleted D:\\typed"}));
}

TEST_F(CleaningCycle, WithoutTheAutomationComponentOnlyTheRecycleBinsAreEmptied) {
    toolkit.automationAvailable = false;
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("createObject").size(), 3u);
    EXPECT_TRUE(toolkit.logged("call").empty());
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
}

TEST_F(CleaningCycle, AMissingPlatformFunctionIsAFatalError) {
    toolkit.missingExternals = {"shell32.dll!SHEmptyRecycleBinA"};
    EXPECT_THROW(toolkit.tick(ids::cleanTimer), FatalRuntimeError);
}

}  // namespace
}  // namespace crumvex::testing
