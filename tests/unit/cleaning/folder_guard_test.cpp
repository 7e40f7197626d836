#include "cleaning/folder_guard.h"

#include <gtest/gtest.h>

#include "support/recording_files.h"

namespace crumvex::testing {
namespace {

class FolderGuardTest : public ::testing::Test {
  protected:
    RecordingFiles files;
    FolderGuard guard{files};

    void SetUp() override {
        files.runDirectoryPath = "D:\\Downloads\\Crumvex";
        files.drives = {"C:\\", "D:\\", "E:\\"};
        files.knownFolders[KnownFolder::cookies] =
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies";
        files.knownFolders[KnownFolder::internetCache] =
            "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache";
        files.knownFolders[KnownFolder::userProfiles] = "C:\\Users";
        files.knownFolders[KnownFolder::publicFolder] = "C:\\Users\\Public";
        files.otherKnownFolders = {
            "C:\\Users\\user\\Favorites",
            "C:\\Users\\user\\Saved Games",
            "C:\\Users\\user\\AppData\\LocalLow",
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
            "C:\\Users\\Public\\Documents",
        };
        files.existingFolders = {
            "C:\\Users",
            "\\\\fileserver\\users",
            "C:\\Users\\user",
            "C:\\Users\\user\\AppData",
            "C:\\Users\\user\\AppData\\Roaming",
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft",
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows",
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu",
            "C:\\Users\\user\\AppData\\Local",
            "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache",
            "C:\\Users\\user\\AppData\\Local\\Temp",
            "C:\\Users\\user\\AppData\\LocalLow",
            "C:\\Users\\user\\Desktop",
            "C:\\Users\\user\\Documents",
            "C:\\Users\\user\\Documents\\Old cache",
            "C:\\Users\\user\\Favorites",
            "C:\\Users\\user\\Saved Games",
            "C:\\Users\\Public",
            "C:\\Users\\Public\\Documents",
            "C:\\Users\\other",
            "C:\\Users\\other\\Cache",
            "C:\\Windows",
            "C:\\Windows\\Temp",
            "C:\\Program Files\\Browser\\Cache",
            "C:\\ProgramData",
            "C:\\ProgramData\\Microsoft",
            "C:\\ProgramData\\Browser\\Cache",
            "C:\\Cache",
            "D:\\Downloads",
            "D:\\Downloads\\Crumvex",
            "D:\\Downloads\\Crumvex\\logs",
            "D:\\Redirected\\Cookies",
            "\\\\fileserver\\users\\user\\Cookies",
            "E:\\Links",
            "E:\\Links\\Cookies",
        };
        // A link that stands for the profile, one for a harmless folder.
        files.folderLinks = {{"E:\\Links\\Profile", "C:\\Users\\user"},
                             {"E:\\Links\\Elsewhere", "D:\\Redirected"}};
    }

    // The folder held for a box's path, as the tests write paths (UTF-8).
    std::string cleaned(const std::string& path) {
        const auto folder = guard.folderToClean(unicode(path));
        return folder ? utf8(folder->path()) : std::string{};
    }
};

TEST_F(FolderGuardTest, LetsThroughOnlyExistingFoldersThatHoldNothingProtected) {
    struct Case {
        std::string path;
        std::string held;  // empty: skipped
    };
    const Case cases[] = {
        // Folders of the service, wherever they were redirected: held under their real names.
        {"C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
         "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies"},
        {"c:/users/USER/AppData/Local/Microsoft/Windows/INetCache/",
         "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache"},
        {"C:\\Users\\user\\AppData\\Local\\Temp\\", "C:\\Users\\user\\AppData\\Local\\Temp"},
        {"C:\\Users\\user\\Documents\\Old cache", "C:\\Users\\user\\Documents\\Old cache"},
        {"C:\\Cache", "C:\\Cache"},
        {"D:\\Redirected\\Cookies", "D:\\Redirected\\Cookies"},
        {"\\\\fileserver\\users\\user\\Cookies", "\\\\fileserver\\users\\user\\Cookies"},
        {"E:\\Links\\Elsewhere\\Cookies", "D:\\Redirected\\Cookies"},
        {"D:\\Downloads\\Crumvex\\logs", "D:\\Downloads\\Crumvex\\logs"},
        // Relative paths, roots and texts that name no folder.
        {"", ""},
        {utf8(unicodeText("未能成功检测到系统Cookies目录...")), ""},
        {"C:", ""},
        {"..", ""},
        {"Cookies", ""},
        {"C:\\", ""},
        {"\\\\fileserver\\users", ""},
        {"C:\\Users\\user\\Gone", ""},
        // The profile, the folders the platform knows, and what holds them.
        {"C:\\Users\\user", ""},
        {"C:\\USERS\\USER\\", ""},
        {"C:\\Users", ""},
        {"C:\\Users\\user\\Desktop", ""},
        {"C:\\Users\\user\\Documents", ""},
        {"C:\\Users\\user\\Favorites", ""},
        {"C:\\Users\\user\\Saved Games", ""},
        {"C:\\Users\\user\\AppData", ""},
        {"C:\\Users\\user\\AppData\\Roaming", ""},
        {"C:\\Users\\user\\AppData\\Roaming\\Microsoft", ""},
        {"C:\\Users\\user\\AppData\\Local", ""},
        {"C:\\Users\\user\\AppData\\LocalLow", ""},
        {"D:\\Downloads\\Crumvex", ""},
        {"D:\\Downloads", ""},
        {"C:\\Users\\user\\AppData\\Local\\Temp\\..\\..\\..", ""},
        // The system's trees and everything in them: Windows, the program folders,
        // ProgramData, the shared profile and every other user's profile.
        {"C:\\Windows", ""},
        {"C:\\Windows\\Temp", ""},
        {"C:\\Program Files\\Browser\\Cache", ""},
        {"C:\\ProgramData", ""},
        {"C:\\ProgramData\\Microsoft", ""},
        {"C:\\ProgramData\\Browser\\Cache", ""},
        {"C:\\Users\\Public", ""},
        {"C:\\Users\\Public\\Documents", ""},
        {"C:\\Users\\other", ""},
        {"C:\\Users\\other\\Cache", ""},
        // A link that stands for the profile is refused as the folder it leads to.
        {"E:\\Links\\Profile", ""},
        {"E:\\Links\\Profile\\Desktop", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleaned(c.path), c.held) << c.path;
    }
}

TEST_F(FolderGuardTest, AProtectedFolderIsKnownByItsIdentityUnderAnyName) {
    struct Case {
        const char* what;
        std::string link;    // a link the platform does not show, as Wine's Unix links
        std::string target;  // where it leads
        std::string path;    // typed into a box
    };
    const Case cases[] = {
        {"a drive made for the profiles folder", "F:\\", "C:\\Users", "F:\\user"},
        {"the same drive, the profile's AppData", "F:\\", "C:\\Users", "F:\\user\\AppData"},
        {"the same drive, another user's folder", "F:\\", "C:\\Users", "F:\\other\\Cache"},
        {"a link to Documents", "D:\\Docs", "C:\\Users\\user\\Documents", "D:\\Docs"},
        {"a link into Windows", "D:\\Win", "C:\\Windows", "D:\\Win\\Temp"},
        {"a link to a drive's root", "D:\\Root", "C:\\", "D:\\Root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files.folderLinks[c.link] = c.target;
        files.drives.push_back("F:\\");
        ++files.folderChangeCount;  // the drive came, and the platform said so
        EXPECT_EQ(cleaned(c.path), "");
        files.folderLinks.erase(c.link);
    }
}

TEST_F(FolderGuardTest, TheProtectedFoldersAreFoundAgainWhenTheyMayHaveMoved) {
    // Documents moved to another folder while the service ran: protected from the next
    // announcement on, or within a minute when nothing was announced.
    ASSERT_EQ(cleaned("C:\\Cache"), "C:\\Cache");
    files.existingFolders.insert("D:\\Documents");
    files.knownFolders[KnownFolder::documents] = "D:\\Documents";
    EXPECT_EQ(cleaned("D:\\Documents"), "D:\\Documents") << "not yet found again";
    files.clock += 59'000;
    EXPECT_EQ(cleaned("D:\\Documents"), "D:\\Documents");
    files.clock += 1'000;
    EXPECT_EQ(cleaned("D:\\Documents"), "");

    files.existingFolders.insert("E:\\Documents");
    files.knownFolders[KnownFolder::documents] = "E:\\Documents";
    ++files.folderChangeCount;
    EXPECT_EQ(cleaned("E:\\Documents"), "");
}

// Each cycle looks at the folder itself; what lies above it, up to the root, is looked at once,
// and again once the protected folders have been found again: a folder above it may be the root
// of a system tree by then.
TEST_F(FolderGuardTest, WhatIsAboveAFolderIsLookedAtAgainOnlyOnceTheProtectedFoldersAreFoundAgain) {
    const auto holdsFor = [&](const std::string& path, std::string& held) {
        const std::size_t before = files.holdsMade;
        held = cleaned(path);
        return files.holdsMade - before;
    };
    std::string held;
    EXPECT_GE(holdsFor("D:\\Redirected\\Cookies", held), 3u) << "the folder, D:\\Redirected, D:\\";
    EXPECT_EQ(held, "D:\\Redirected\\Cookies");
    EXPECT_EQ(holdsFor("D:\\Redirected\\Cookies", held), 1u) << "the folder alone";
    EXPECT_EQ(held, "D:\\Redirected\\Cookies");

    // A shell folder moved and the platform said so: the next look finds the protected folders
    // again, and the one after it looks above the folder again.
    files.existingFolders.insert("E:\\Documents");
    files.knownFolders[KnownFolder::documents] = "E:\\Documents";
    ++files.folderChangeCount;
    EXPECT_EQ(cleaned("C:\\Cache"), "C:\\Cache");
    EXPECT_GE(holdsFor("D:\\Redirected\\Cookies", held), 3u);
    EXPECT_EQ(held, "D:\\Redirected\\Cookies");
}

TEST_F(FolderGuardTest, AFolderOnAVolumeNotSeenBeforeHasTheProtectedFoldersFoundAgain) {
    ASSERT_EQ(cleaned("C:\\Cache"), "C:\\Cache");
    // A drive came unannounced, holding a folder the platform knows.
    files.existingFolders.insert("G:\\Roaming");
    files.otherKnownFolders.push_back("G:\\Roaming");
    files.folderLinks["D:\\Roaming"] = "G:\\Roaming";
    EXPECT_EQ(cleaned("D:\\Roaming"), "");
}

TEST_F(FolderGuardTest, AFolderWhoseIdentityOrWhatIsAboveItCannotBeReadIsSkipped) {
    files.unreadableFolders = {"C:\\Cache"};
    EXPECT_EQ(cleaned("C:\\Cache"), "");
    files.unreadableFolders = {"D:\\Redirected"};
    EXPECT_EQ(cleaned("D:\\Redirected\\Cookies"), "");
}

TEST_F(FolderGuardTest, AKnownFolderThatCannotBeOpenedIsProtectedByItsName) {
    files.otherKnownFolders.push_back("D:\\Profiles\\Roaming");
    files.existingFolders.insert("D:\\Profiles\\Roaming");
    files.existingFolders.insert("D:\\Profiles\\Old");
    files.unreadableFolders = {"D:\\Profiles\\Roaming"};
    EXPECT_EQ(cleaned("D:\\Profiles"), "") << "it holds the folder";
    EXPECT_EQ(cleaned("D:\\Profiles\\Old"), "D:\\Profiles\\Old");
}

TEST_F(FolderGuardTest, ALinkShownAsOneIsHeldAsTheFolderItLeadsTo) {
    // Junctions and directory symbolic links, as Windows shows them.
    files.reparseLinks = {"E:\\Links\\Profile", "E:\\Links\\Elsewhere"};
    EXPECT_EQ(cleaned("E:\\Links\\Profile"), "");
    EXPECT_EQ(cleaned("E:\\Links\\Elsewhere\\Cookies"), "D:\\Redirected\\Cookies");
    files.folderLinks["E:\\Links\\Cache"] = "D:\\Redirected\\Cookies";
    files.reparseLinks.insert("E:\\Links\\Cache");
    EXPECT_EQ(cleaned("E:\\Links\\Cache"), "D:\\Redirected\\Cookies");
}

TEST(FolderGuardRule, ABareRootIsNeverCleanedEvenWithNothingProtected) {
    EXPECT_FALSE(mayCleanByName(*parseAbsolutePath(u"C:\\"), {}));
    EXPECT_FALSE(mayCleanByName(*parseAbsolutePath(u"\\\\server\\share"), {}));
    EXPECT_TRUE(mayCleanByName(*parseAbsolutePath(u"C:\\a"), {}));
}

}  // namespace
}  // namespace crumvex::testing
