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

// The names a folder is reached under say nothing of which folder it is: a link the platform
// does not show is named by where it leads, but a second name the platform keeps, or a new name
// given since the protected folders were found, names the folder only as it is.
TEST_F(FolderGuardTest, AProtectedFolderIsKnownByItsIdentityUnderAnyName) {
    enum class Way {
        link,    // `from` is a link the platform does not show, as Wine's Unix links, to `to`
        alias,   // `from` is a second name of `to` that the platform keeps
        rename,  // the folder `from` was renamed `to`, after the protected folders were found
    };
    struct Case {
        const char* what;
        Way way;
        std::string from;
        std::string to;
        std::string path;  // typed into a box
        std::string held;  // empty: skipped
    };
    const Case cases[] = {
        {"a drive made for the profiles folder", Way::link, "F:\\", "C:\\Users", "F:\\user", ""},
        {"the same drive, the profile's AppData", Way::link, "F:\\", "C:\\Users",
         "F:\\user\\AppData", ""},
        {"the same drive, another user's folder", Way::link, "F:\\", "C:\\Users",
         "F:\\other\\Cache", ""},
        {"a link to Documents", Way::link, "D:\\Docs", "C:\\Users\\user\\Documents", "D:\\Docs",
         ""},
        {"a link into Windows", Way::link, "D:\\Win", "C:\\Windows", "D:\\Win\\Temp", ""},
        {"a link to a drive's root", Way::link, "D:\\Root", "C:\\", "D:\\Root", ""},
        {"Wine's drive Z:, the profile", Way::alias, "Z:\\wine\\drive_c", "C:\\",
         "Z:\\wine\\drive_c\\Users\\user", ""},
        {"Wine's drive Z:, the profile's AppData", Way::alias, "Z:\\wine\\drive_c", "C:\\",
         "Z:\\wine\\drive_c\\Users\\user\\AppData", ""},
        {"Wine's drive Z:, another user's folder", Way::alias, "Z:\\wine\\drive_c", "C:\\",
         "Z:\\wine\\drive_c\\Users\\other\\Cache", ""},
        {"Wine's drive Z:, the root of a drive that holds nothing kept", Way::alias, "Z:\\mnt\\e",
         "E:\\", "Z:\\mnt\\e", ""},
        {"Wine's drive Z:, a folder that may go", Way::alias, "Z:\\wine\\drive_c", "C:\\",
         "Z:\\wine\\drive_c\\Cache", "Z:\\wine\\drive_c\\Cache"},
        {"the share of drive C, Documents", Way::alias, "\\\\localhost\\C$", "C:\\",
         "\\\\localhost\\C$\\Users\\user\\Documents", ""},
        {"Documents renamed", Way::rename, "C:\\Users\\user\\Documents", "C:\\Users\\user\\Papers",
         "C:\\Users\\user\\Papers", ""},
        {"another user's profile renamed", Way::rename, "C:\\Users\\other", "C:\\Users\\other-old",
         "C:\\Users\\other-old\\Cache", ""},
        {"a folder that may go, renamed", Way::rename, "C:\\Cache", "C:\\Old cache",
         "C:\\Old cache", "C:\\Old cache"},
    };
    // Wine's drive Z: reaches the whole machine under its Unix paths.
    files.existingFolders.insert({"Z:\\wine", "Z:\\mnt"});
    files.drives.push_back("Z:\\");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(cleaned("C:\\Users\\user\\AppData\\Local\\Temp"),
                  "C:\\Users\\user\\AppData\\Local\\Temp")
            << "the protected folders are found";
        switch (c.way) {
            case Way::link:
                files.folderLinks[c.from] = c.to;
                break;
            case Way::alias:
                files.folderAliases[c.from] = c.to;
                break;
            case Way::rename:
                ASSERT_TRUE(files.renameFolder(c.from, c.to));
                break;
        }
        EXPECT_EQ(cleaned(c.path), c.held);
        files.folderLinks.erase(c.from);
        files.folderAliases.erase(c.from);
        if (c.way == Way::rename) {
            ASSERT_TRUE(files.renameFolder(c.to, c.from));
        }
    }
}

// Another program swaps a folder for a link just as the guard holds it: what is held is then a
// link, not the folder that was looked at, wherever it leads.
TEST_F(FolderGuardTest, AFolderThatIsALinkByTheTimeItIsHeldIsSkipped) {
    struct Case {
        const char* what;
        std::string path;     // typed into a box
        std::string leadsTo;  // what the swapped-in junction leads to
        std::string held;
    };
    // A junction to D:\Redirected\Cookies, which is swapped once the junction was followed.
    files.folderLinks["E:\\Links\\Cache"] = "D:\\Redirected\\Cookies";
    files.reparseLinks.insert("E:\\Links\\Cache");
    files.existingFolders.insert("D:\\Redirected");
    const Case cases[] = {
        {"the target of a junction, for one to the profile", "E:\\Links\\Cache", "C:\\Users\\user",
         ""},
        {"the target of a junction, for one to a folder that may go", "E:\\Links\\Cache",
         "C:\\Cache", ""},
        // The folder typed is swapped before it is held: the junction is followed and what it
        // leads to is checked.
        {"the folder typed, for one to the profile", "D:\\Redirected\\Cookies", "C:\\Users\\user",
         ""},
        {"the folder typed, for one to a folder that may go", "D:\\Redirected\\Cookies",
         "C:\\Cache", "C:\\Cache"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string swapped = "D:\\Redirected\\Cookies";
        files.beforeHold = [&](const std::string& path) {
            if (path == swapped && files.existingFolders.erase(swapped) > 0) {
                files.folderLinks[swapped] = c.leadsTo;
                files.reparseLinks.insert(swapped);
            }
        };
        EXPECT_EQ(cleaned(c.path), c.held);
        EXPECT_TRUE(files.folderLinks.contains(swapped)) << "the swap took place";
        files.beforeHold = nullptr;
        files.folderLinks.erase(swapped);
        files.reparseLinks.erase(swapped);
        files.existingFolders.insert(swapped);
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

// It has no identity to be read: whatever name the folder that holds it is reached under, the
// name the platform gives the held folder is what keeps it.
TEST_F(FolderGuardTest, AKnownFolderThatCannotBeOpenedIsProtectedByItsName) {
    files.otherKnownFolders.push_back("D:\\Profiles\\Roaming");
    files.existingFolders.insert("D:\\Profiles\\Roaming");
    files.existingFolders.insert("D:\\Profiles\\Old");
    files.unreadableFolders = {"D:\\Profiles\\Roaming"};
    files.folderLinks["D:\\PROFIL~1"] = "D:\\Profiles";         // its short name
    files.folderLinks["E:\\Links\\Profiles"] = "D:\\Profiles";  // as Wine's Unix links
    files.folderLinks["E:\\Links\\Junction"] = "D:\\Profiles";
    files.reparseLinks.insert("E:\\Links\\Junction");
    struct Case {
        std::string path;
        std::string held;
    };
    const Case cases[] = {
        {"D:\\Profiles", ""},
        {"D:\\PROFIL~1", ""},
        {"E:\\Links\\Profiles", ""},
        {"E:\\Links\\Junction", ""},
        {"D:\\Profiles\\Old", "D:\\Profiles\\Old"},
        {"D:\\PROFIL~1\\Old", "D:\\Profiles\\Old"},
        {"E:\\Links\\Profiles\\Old", "D:\\Profiles\\Old"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleaned(c.path), c.held) << c.path;
    }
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

}  // namespace
}  // namespace crumvex::testing
