#include "cleaning/protected_folders.h"

#include <gtest/gtest.h>

#include "support/recording_files.h"

namespace crumvex::testing {
namespace {

AbsolutePath absolute(const std::string& path) {
    return *parseAbsolutePath(unicode(path));
}

TEST(ProtectedFoldersByName, AFolderIsRefusedWhenItIsARootHoldsAKeptFolderOrLiesInATree) {
    ProtectedFolders protectedFolders;
    protectedFolders.keptNames = {absolute("C:\\Users\\user\\Documents"), absolute("D:\\Work")};
    protectedFolders.treeNames = {absolute("C:\\Windows"), absolute("\\\\server\\share\\Tools")};
    struct Case {
        std::string folder;
        bool mayClean;
    };
    const Case cases[] = {
        {"E:\\Cache", true},
        // A bare root holds everything.
        {"C:\\", false},
        {"\\\\server\\share", false},
        // A kept folder and what holds it, in any case; inside it, and beside it, all may go.
        {"C:\\Users\\user\\Documents", false},
        {"c:\\USERS\\user\\documents", false},
        {"C:\\Users\\user", false},
        {"C:\\Users", false},
        {"D:\\Work", false},
        {"C:\\Users\\user\\Documents\\Old cache", true},
        {"C:\\Users\\user\\Documents old", true},
        {"D:\\Work\\Cache", true},
        // A tree's root and everything in it; a folder beside it may go.
        {"C:\\Windows", false},
        {"C:\\Windows\\Temp", false},
        {"C:\\WINDOWS\\temp\\Downloaded Program Files", false},
        {"\\\\server\\share\\Tools\\cache", false},
        {"C:\\Windows.old", true},
        {"\\\\server\\share\\Other", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayCleanByName(absolute(c.folder), protectedFolders), c.mayClean) << c.folder;
    }
}

TEST(ProtectedFoldersByName, ABareRootIsNeverCleanedEvenWithNothingProtected) {
    EXPECT_FALSE(mayCleanByName(*parseAbsolutePath(u"C:\\"), {}));
    EXPECT_FALSE(mayCleanByName(*parseAbsolutePath(u"\\\\server\\share"), {}));
    EXPECT_TRUE(mayCleanByName(*parseAbsolutePath(u"C:\\a"), {}));
}

class FindProtectedFolders : public ::testing::Test {
  protected:
    RecordingFiles files;

    void SetUp() override {
        files.runDirectoryPath = "D:\\Tools\\Crumvex";
        files.drives = {"C:\\", "D:\\", "E:\\"};
        files.knownFolders[KnownFolder::cookies] =
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies";
        files.knownFolders[KnownFolder::internetCache] =
            "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache";
        files.knownFolders[KnownFolder::userProfiles] = "C:\\Users";
        files.knownFolders[KnownFolder::publicFolder] = "C:\\Users\\Public";
        files.otherKnownFolders = {"C:\\Users\\user\\Saved Games"};
        files.existingFolders = {
            "C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
            "C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache",
            "C:\\Users\\user\\AppData\\Local\\Temp",
            "C:\\Users\\user\\Desktop",
            "C:\\Users\\user\\Documents",
            "C:\\Users\\user\\Downloads",
            "C:\\Users\\user\\Pictures",
            "C:\\Users\\user\\Music",
            "C:\\Users\\user\\Videos",
            "C:\\Users\\user\\Saved Games",
            "C:\\Users\\Public\\Documents",
            "C:\\Users\\other\\Cache",
            "C:\\Windows\\Temp",
            "C:\\Program Files\\Browser",
            "C:\\Program Files (x86)\\Browser",
            "C:\\ProgramData\\Browser",
            "D:\\Tools\\Crumvex\\logs",
            "E:\\Data",
        };
    }

    static std::set<std::string> texts(const std::vector<AbsolutePath>& names) {
        std::set<std::string> result;
        for (const AbsolutePath& name : names) {
            result.insert(utf8(name.text()));
        }
        return result;
    }
};

TEST_F(FindProtectedFolders, KnowsEachProtectedFolderByItsNameAndAsTheFolderItIs) {
    enum class Kept {
        no,
        holding,  // a folder above a kept one, known only as the folder it is
        yes,
        tree,
    };
    struct Case {
        std::string folder;
        Kept kept;
    };
    const Case cases[] = {
        // The folders the platform knows, the profiles and the run directory.
        {"C:\\Users\\user\\Documents", Kept::yes},
        {"C:\\Users\\user\\AppData\\Roaming", Kept::yes},
        {"C:\\Users\\user\\Saved Games", Kept::yes},
        {"C:\\Users\\user", Kept::yes},
        {"C:\\Users", Kept::yes},
        {"D:\\Tools\\Crumvex", Kept::yes},
        // Every drive's root, the one that holds nothing kept too.
        {"C:\\", Kept::yes},
        {"D:\\", Kept::yes},
        {"E:\\", Kept::yes},
        {"C:\\Users\\user\\AppData", Kept::holding},
        {"D:\\Tools", Kept::holding},
        // The system's trees and the profiles of other users.
        {"C:\\Windows", Kept::tree},
        {"C:\\Program Files", Kept::tree},
        {"C:\\Program Files (x86)", Kept::tree},
        {"C:\\ProgramData", Kept::tree},
        {"C:\\Users\\Public", Kept::tree},
        {"C:\\Users\\other", Kept::tree},
        // The two folders the service cleans, and what lies inside the protected folders.
        {"C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Cookies", Kept::no},
        {"C:\\Users\\user\\AppData\\Local\\Microsoft\\Windows\\INetCache", Kept::no},
        {"C:\\Users\\user\\AppData\\Local\\Temp", Kept::no},
        {"D:\\Tools\\Crumvex\\logs", Kept::no},
        {"C:\\Windows\\Temp", Kept::no},
        {"E:\\Data", Kept::no},
    };
    const ProtectedFolders found = findProtectedFolders(files);
    const auto keptNames = texts(found.keptNames);
    const auto treeNames = texts(found.treeNames);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const auto identity = files.identityAt(c.folder);
        ASSERT_TRUE(identity);
        EXPECT_EQ(keptNames.contains(c.folder), c.kept == Kept::yes || c.kept == Kept::tree);
        EXPECT_EQ(treeNames.contains(c.folder), c.kept == Kept::tree);
        EXPECT_EQ(found.keptOrHolding.contains(*identity), c.kept != Kept::no);
        EXPECT_EQ(found.treeRoots.contains(*identity), c.kept == Kept::tree);
        if (c.kept != Kept::no) {
            EXPECT_TRUE(found.volumes.contains(identity->volume));
        }
    }
}

// A profile moved to another drive and left behind as a junction: the tree is the link and the
// folder it leads to, by both their names and as both entries.
TEST_F(FindProtectedFolders, AnotherUsersProfileThatIsALinkIsATreeAsTheLinkAndAsItsTarget) {
    files.existingFolders.insert("D:\\Profiles\\moved\\Cache");
    files.folderLinks["C:\\Users\\moved"] = "D:\\Profiles\\moved";
    files.reparseLinks.insert("C:\\Users\\moved");
    const ProtectedFolders found = findProtectedFolders(files);
    const auto treeNames = texts(found.treeNames);
    EXPECT_TRUE(treeNames.contains("C:\\Users\\moved"));
    EXPECT_TRUE(treeNames.contains("D:\\Profiles\\moved"));
    const auto link = files.identityAt("C:\\Users\\moved");
    const auto target = files.identityAt("D:\\Profiles\\moved");
    ASSERT_TRUE(link && target);
    EXPECT_NE(*link, *target);
    EXPECT_TRUE(found.treeRoots.contains(*link));
    EXPECT_TRUE(found.treeRoots.contains(*target));
}

// A known folder that cannot be opened has no identity to be read: its name is all there is.
TEST_F(FindProtectedFolders, AKnownFolderThatCannotBeOpenedIsKeptByItsName) {
    files.otherKnownFolders.push_back("E:\\Roaming");
    files.existingFolders.insert("E:\\Roaming");
    files.unreadableFolders = {"E:\\Roaming"};
    const ProtectedFolders found = findProtectedFolders(files);
    EXPECT_TRUE(texts(found.keptNames).contains("E:\\Roaming"));
    EXPECT_FALSE(files.identityAt("E:\\Roaming"));
}

}  // namespace
}  // namespace crumvex::testing
