/*
 * Tests contentsToDelete against the RecordingFiles fake. Each test builds folders, files and
 * links under C:\Temp, holds C:\Temp through holdFolder, and checks three things: which top-level
 * entries come back as items to delete, which links were removed along the way, and that a canary
 * file reachable only through a link survives. The table covers junctions and links the platform
 * does not show, both at the top and deep inside, along with links that cannot be removed and
 * folders that cannot be held. The other two tests check naming under an alias and an early stop.
 */
#include "cleaning/folder_contents.h"

#include <gtest/gtest.h>

#include "support/recording_files.h"

namespace crumvex::testing {
namespace {

// The temporary directory, and the user's documents that a link inside it may lead to.
void addTemporaryDirectory(RecordingFiles& files) {
    // Letters sits under Documents so that a link to Documents leads to the canary; the canary
    // still existing after a case shows nothing was deleted through a link.
    files.existingFolders.insert({"C:\\Temp", "C:\\Users\\user\\Documents\\Letters"});
    files.files["C:\\Users\\user\\Documents\\Letters\\canary.txt"] = {};
}

// What contentsToDelete hands over for C:\Temp, as "folder <path>" or "file <path>".
std::vector<std::string> handedOver(RecordingFiles& files, std::stop_token stop = {}) {
    // A failed hold is reported as a test failure and yields an empty list, so the optional is
    // never dereferenced when empty.
    const auto folder = files.holdFolder(u"C:\\Temp");
    std::vector<std::string> items;
    if (!folder) {
        ADD_FAILURE() << "C:\\Temp cannot be held";
        return items;
    }
    for (const ItemToDelete& item : contentsToDelete(files, *folder, stop)) {
        items.push_back((item.isFolder ? "folder " : "file ") + utf8(item.path));
    }
    return items;
}

TEST(FolderContents, HandsOverEveryEntryButLinksAndWhatStillHoldsOne) {
    struct Case {
        const char* what;
        std::set<std::string> folders;
        std::map<std::string, std::string> links;
        std::set<std::string> shownLinks;  // junctions or symbolic links
        std::set<std::string> unremovableLinks;
        std::set<std::string> unreadableFolders;
        std::vector<std::string> handedOver;
        std::vector<std::string> linksRemoved;
    };
    const std::string documents = "C:\\Users\\user\\Documents";
    // A folder is withheld when it still holds a link after the walk, whether the link could not
    // be removed or was never shown as a link. It is also withheld when it holds a folder that
    // cannot be held. A link at the top that is not shown as one is neither handed over nor
    // removed.
    const Case cases[] = {
        {.what = "a folder with folders inside",
         .folders = {"C:\\Temp\\setup\\unpacked"},
         .handedOver = {"folder C:\\Temp\\setup"}},
        {.what = "a junction out, right in the folder: removed as a link, and that is all",
         .links = {{"C:\\Temp\\Docs", documents}},
         .shownLinks = {"C:\\Temp\\Docs"},
         .linksRemoved = {"C:\\Temp\\Docs"}},
        {.what = "a junction out, deep inside: removed, then the folder that held it",
         .folders = {"C:\\Temp\\inner\\deeper"},
         .links = {{"C:\\Temp\\inner\\deeper\\Docs", documents}},
         .shownLinks = {"C:\\Temp\\inner\\deeper\\Docs"},
         .handedOver = {"folder C:\\Temp\\inner"},
         .linksRemoved = {"C:\\Temp\\inner\\deeper\\Docs"}},
        {.what = "a junction back into the folder",
         .folders = {"C:\\Temp\\inner"},
         .links = {{"C:\\Temp\\inner\\up", "C:\\Temp"}},
         .shownLinks = {"C:\\Temp\\inner\\up"},
         .handedOver = {"folder C:\\Temp\\inner"},
         .linksRemoved = {"C:\\Temp\\inner\\up"}},
        {.what = "a junction that cannot be removed",
         .folders = {"C:\\Temp\\inner"},
         .links = {{"C:\\Temp\\inner\\Docs", documents}},
         .shownLinks = {"C:\\Temp\\inner\\Docs"},
         .unremovableLinks = {"C:\\Temp\\inner\\Docs"}},
        {.what = "a link the platform does not show, deep inside",
         .folders = {"C:\\Temp\\inner"},
         .links = {{"C:\\Temp\\inner\\Docs", documents}}},
        {.what = "a link the platform does not show, right in the folder",
         .links = {{"C:\\Temp\\Docs", documents}}},
        {.what = "a folder inside that cannot be held",
         .folders = {"C:\\Temp\\locked\\inner"},
         .unreadableFolders = {"C:\\Temp\\locked\\inner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingFiles files;
        addTemporaryDirectory(files);
        files.existingFolders.insert(c.folders.begin(), c.folders.end());
        files.files["C:\\Temp\\a.tmp"] = {};
        files.folderLinks = c.links;
        files.reparseLinks = c.shownLinks;
        files.unremovableLinks = c.unremovableLinks;
        files.unreadableFolders = c.unreadableFolders;
        auto expected = c.handedOver;
        // Appending a.tmp last means every folder the case lists must come before it; the vectors
        // are compared in order, although a.tmp sorts before setup.
        expected.push_back("file C:\\Temp\\a.tmp");  // a file is handed over as it is
        EXPECT_EQ(handedOver(files), expected);
        std::vector<std::string> removed;
        // A link counts as removed once it is gone from folderLinks; walking the case's std::map
        // gives sorted order, which linksRemoved has to match.
        for (const auto& [link, target] : c.links) {
            if (!files.folderLinks.contains(link)) {
                removed.push_back(link);
            }
        }
        EXPECT_EQ(removed, c.linksRemoved);
        EXPECT_TRUE(files.files.contains("C:\\Users\\user\\Documents\\Letters\\canary.txt"));
    }
}

// Inside a folder held under a second name, every entry is named below that name, and a link
// there is removed under it.
TEST(FolderContents, EntriesAreNamedBelowTheNameTheFolderIsHeldUnder) {
    RecordingFiles files;
    addTemporaryDirectory(files);
    files.existingFolders.insert("C:\\Temp\\setup\\deeper");
    files.folderLinks["C:\\Temp\\setup\\deeper\\Docs"] = "C:\\Users\\user\\Documents";
    files.reparseLinks.insert("C:\\Temp\\setup\\deeper\\Docs");
    // The alias makes \\localhost\C$ a second name for C:\, so the folder is held under the share
    // name, not under C:.
    files.folderAliases["\\\\localhost\\C$"] = "C:\\";
    const auto folder = files.holdFolder(u"\\\\localhost\\C$\\Temp");
    ASSERT_TRUE(folder);
    const auto items = contentsToDelete(files, *folder);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(utf8(items[0].path), "\\\\localhost\\C$\\Temp\\setup");
    EXPECT_EQ(files.logged("removeFolderLink"),
              (std::vector<std::string>{
                  "removeFolderLink \\\\localhost\\C$\\Temp\\setup\\deeper\\Docs"}));
    // The removal is logged under the share name but still reaches the link stored under its C:
    // name.
    EXPECT_FALSE(files.folderLinks.contains("C:\\Temp\\setup\\deeper\\Docs"));
}

TEST(FolderContents, OnceAStopIsAskedForNothingMoreIsLookedAt) {
    RecordingFiles files;
    addTemporaryDirectory(files);
    files.existingFolders.insert("C:\\Temp\\setup");
    files.files["C:\\Temp\\a.tmp"] = {};
    // The stop is requested before contentsToDelete runs, so the result is empty even though setup
    // and a.tmp exist.
    std::stop_source stop;
    stop.request_stop();
    const std::size_t before = files.holdsMade;
    EXPECT_TRUE(handedOver(files, stop.get_token()).empty());
    EXPECT_EQ(files.holdsMade - before, 1u) << "the folder itself, and nothing inside it";
}

}  // namespace
}  // namespace crumvex::testing
