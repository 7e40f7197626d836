#include "cleaning/folder_guard.h"

#include <gtest/gtest.h>

#include "support/recording_toolkit.h"

namespace crumvex::testing {
namespace {

class FolderGuardTest : public ::testing::Test {
  protected:
    RecordingToolkit toolkit;
    FolderGuard guard{toolkit};

    void SetUp() override {
        toolkit.runDirectoryPath = "D:\\Downloads\\Crumvex";
        toolkit.existingFolders = {
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
            "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache",
            "C:\\Users\\user\\AppData\\Local\\Temp",
            "C:\\Users\\user",
            "C:\\Users\\user\\Desktop",
            "C:\\Users\\user\\Documents\\Old cache",
            "C:\\Windows",
            "C:\\Windows\\Temp",
            "C:\\Program Files\\Browser\\Cache",
            "C:\\ProgramData\\Browser\\Cache",
            "C:\\Cache",
            "D:\\Downloads\\Crumvex",
            "D:\\Downloads\\Crumvex\\logs",
            "D:\\Redirected\\Cookies",
            "\\\\fileserver\\users\\user\\Cookies",
            "E:\\Links",
            "E:\\Links\\Cookies",
        };
        // A link that stands for the profile, one for a harmless folder.
        toolkit.folderLinks = {{"E:\\Links\\Profile", "C:\\Users\\user"},
                               {"E:\\Links\\Elsewhere", "D:\\Redirected"}};
    }
};

TEST_F(FolderGuardTest, LetsThroughOnlyExistingFoldersThatHoldNothingProtected) {
    struct Case {
        std::string path;
        std::string handedOver;  // empty: skipped
    };
    const Case cases[] = {
        // Folders of the service, wherever they were redirected: handed over resolved.
        {"C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
         "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies"},
        {"c:/users/USER/AppData/Local/Microsoft/Windows/INetCache/",
         "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache"},
        {"C:\\Users\\user\\AppData\\Local\\Temp\\", "C:\\Users\\user\\AppData\\Local\\Temp"},
        {"C:\\Users\\user\\Documents\\Old cache", "C:\\Users\\user\\Documents\\Old cache"},
        {"C:\\ProgramData\\Browser\\Cache", "C:\\ProgramData\\Browser\\Cache"},
        {"C:\\Cache", "C:\\Cache"},
        {"D:\\Redirected\\Cookies", "D:\\Redirected\\Cookies"},
        {"\\\\fileserver\\users\\user\\Cookies", "\\\\fileserver\\users\\user\\Cookies"},
        {"E:\\Links\\Elsewhere\\Cookies", "D:\\Redirected\\Cookies"},
        {"D:\\Downloads\\Crumvex\\logs", "D:\\Downloads\\Crumvex\\logs"},
        // Relative paths, roots and texts that name no folder.
        {"", ""},
        {"未能成功检测到系统Cookies目录...", ""},
        {"C:", ""},
        {"..", ""},
        {"Cookies", ""},
        {"C:\\", ""},
        {"\\\\fileserver\\users", ""},
        {"C:\\Users\\user\\Gone", ""},
        // The protected folders, what holds them, and what lies in the system's trees.
        {"C:\\Users\\user", ""},
        {"C:\\USERS\\USER\\", ""},
        {"C:\\Users", ""},
        {"C:\\Users\\user\\Desktop", ""},
        {"C:\\Users\\user\\AppData", ""},
        {"C:\\Users\\user\\AppData\\Roaming", ""},
        {"C:\\Users\\user\\AppData\\Local", ""},
        {"C:\\Windows", ""},
        {"C:\\Windows\\Temp", ""},
        {"C:\\Program Files\\Browser\\Cache", ""},
        {"C:\\ProgramData", ""},
        {"D:\\Downloads\\Crumvex", ""},
        {"D:\\Downloads", ""},
        {"C:\\Users\\user\\AppData\\Local\\Temp\\..\\..\\..", ""},
        // A link that stands for the profile is refused under its resolved name.
        {"E:\\Links\\Profile", ""},
        {"E:\\Links\\Profile\\Desktop", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guard.folderToDelete(c.path).value_or(""), c.handedOver) << c.path;
    }
}

TEST_F(FolderGuardTest, AProtectedFolderUnderAnotherNameIsProtectedUnderBoth) {
    // The user's documents redirected to another drive through a link.
    toolkit.knownFolders[KnownFolder::documents] = "C:\\Users\\user\\Documents";
    toolkit.folderLinks["C:\\Users\\user\\Documents"] = "F:\\Documents";
    toolkit.existingFolders.insert("F:\\Documents");
    toolkit.existingFolders.insert("F:\\Documents\\Cache");
    EXPECT_EQ(guard.folderToDelete("F:\\Documents"), std::nullopt);
    EXPECT_EQ(guard.folderToDelete("F:\\"), std::nullopt);
    EXPECT_EQ(guard.folderToDelete("F:\\Documents\\Cache"), "F:\\Documents\\Cache");
}

TEST(FolderGuardRule, ABareRootIsNeverDeletedEvenWithNothingProtected) {
    EXPECT_FALSE(mayDelete(*parseAbsolutePath("C:\\"), {}));
    EXPECT_FALSE(mayDelete(*parseAbsolutePath("\\\\server\\share"), {}));
    EXPECT_TRUE(mayDelete(*parseAbsolutePath("C:\\a"), {}));
}

}  // namespace
}  // namespace crumvex::testing
