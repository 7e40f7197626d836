/*
 * Tests the cleaning cycle that each tick of cleanTimer starts once Start has been pressed. For
 * each folder slot, in the order of the path boxes, the cycle empties the folder that its box
 * names through the scripting file-system component and keeps the folder itself. Once every slot
 * is done it empties the recycle bins. The fixture types three paths, lays out folders and files
 * on drive C, presses Start and clears the log. The tests then tick and read the log and the
 * toolkit's folder and file sets. Later cases cover skipped or refused slots, the worker, Stop,
 * and folder links that lead out of a slot.
 */
#include "cleaning/cleaning_cycle.h"

#include "cleaning/folder_slots.h"

#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

class CleaningCycle : public MainWindowTest {
  protected:
    void SetUp() override {
        load();
        enterPath(ids::cookiesPathBox, "C:\\Cookies");
        enterPath(ids::cachePathBox, "C:\\Cache");
        // The trailing backslash is typed on purpose; the deletions below name C:\Temp\setup, so
        // the path is used in its normal form.
        enterPath(ids::tempPathBox, "C:\\Temp\\");
        fillFoldersAndStart();
    }
    // The user types the text into the box and confirms it with Enter: it is the box's path.
    void enterPath(ControlId box, const std::string& text) {
        toolkit.userFocus(box);
        toolkit.setPath(box, unicode(text));
        toolkit.pressEnter(box);
    }
    void fillFoldersAndStart() {
        toolkit.existingFolders = {"C:\\Cookies", "C:\\Cache", "C:\\Temp", "C:\\Cache\\pages",
                                   "C:\\Temp\\setup\\unpacked"};
        toolkit.files["C:\\Cookies\\user@site.txt"] = {};
        toolkit.files["C:\\Temp\\a.tmp"] = {};
        // Start must be pressed before ticks clean anything; clearing the log afterwards leaves
        // only what the tests cause.
        toolkit.click(ids::startButton);
        toolkit.log.clear();
    }

    // These are the four log lines for one top-level entry: fetch it, delete it, the deletion
    // itself, and release of the Folder or File object, which GetFolder or GetFile picks.
    std::vector<std::string> deletionOf(const std::string& member, const std::string& path) {
        const std::string object = member == "GetFolder" ? "Folder " : "File ";
        return {"call " + member + "(" + path + ")", "call Delete()", "deleted " + path,
                "release " + object + path};
    }
    // These are the lookups and calls that empty the recycle bins, in the order they are logged;
    // the argument text is compared exactly as logged.
    std::vector<std::string> recycleBins() {
        return {"externalFunction user32!GetDesktopWindow", "GetDesktopWindow()",
                "externalFunction shell32.dll!SHEmptyRecycleBinA",
                "SHEmptyRecycleBinA(65552,\"\",1)"};
    }
    // The folders and files on drive C, as they stand after the cycle.
    std::vector<std::string> left() {
        // Folders come first, in the order the set keeps, then files.
        std::vector<std::string> paths(toolkit.existingFolders.begin(),
                                       toolkit.existingFolders.end());
        for (const auto& [path, file] : toolkit.files) {
            if (!path.starts_with("C:\\Program Files\\")) {  // the skin's files
                paths.push_back(path);
            }
        }
        return paths;
    }
};

// One component object is made for each folder that holds entries and released after it. Each
// entry is deleted on its own: in C:\Temp the setup folder goes before a.tmp. Only the three slot
// folders themselves remain afterwards.
TEST_F(CleaningCycle, EmptiesTheThreeFoldersInBoxOrderKeepsThemThenEmptiesTheRecycleBins) {
    toolkit.tick(ids::cleanTimer);
    std::vector<std::string> expected;
    const auto add = [&expected](const std::vector<std::string>& steps) {
        expected.insert(expected.end(), steps.begin(), steps.end());
    };
    // Each entry goes to the component on its own, named below the folder's normal form.
    add({"createObject scripting.FileSystemObject"});
    add(deletionOf("GetFile", "C:\\Cookies\\user@site.txt"));
    add({"release FileSystemObject", "createObject scripting.FileSystemObject"});
    add(deletionOf("GetFolder", "C:\\Cache\\pages"));
    add({"release FileSystemObject", "createObject scripting.FileSystemObject"});
    add(deletionOf("GetFolder", "C:\\Temp\\setup"));
    add(deletionOf("GetFile", "C:\\Temp\\a.tmp"));
    add({"release FileSystemObject"});
    add(recycleBins());
    EXPECT_EQ(toolkit.log, expected);
    EXPECT_EQ(left(), (std::vector<std::string>{"C:\\Cache", "C:\\Cookies", "C:\\Temp"}));
    EXPECT_EQ(toolkit.liveAutomationObjects(), 0) << "no object outlives its folder";
}

// A box shown in the form but missing from the table would never be cleaned, and a slot
// without its box would clean nothing.
TEST_F(CleaningCycle, EveryPathBoxOfTheFormIsASlotAndEverySlotIsEmptied) {
    // The edit boxes inside the paths frame are collected in the form's order, so the comparison
    // below also checks the slots' order.
    std::vector<std::string> boxesInTheForm;
    for (const ControlForm& control : toolkit.form(ids::mainWindow).controls) {
        if (control.kind == ControlKind::editBox && control.parent == ids::pathsFrame) {
            boxesInTheForm.emplace_back(control.id.role);
        }
    }
    std::vector<std::string> slotBoxes;
    for (const FolderSlot& slot : folderSlots()) {
        slotBoxes.emplace_back(slot.box.role);
        // Each slot gets its own folder holding crumb.txt; after one tick every crumb must be
        // gone.
        const std::string folder = "C:\\Slot\\" + slotBoxes.back();
        toolkit.existingFolders.insert(folder);
        toolkit.files[folder + "\\crumb.txt"] = {};
        // Setting the text and pressing Enter is enough for the box to hold the path; the box need
        // not have focus.
        toolkit.setText(slot.box, folder);
        toolkit.pressEnter(slot.box);
    }
    EXPECT_EQ(boxesInTheForm, slotBoxes);
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    for (const std::string& box : slotBoxes) {
        EXPECT_FALSE(toolkit.files.contains("C:\\Slot\\" + box + "\\crumb.txt")) << box;
    }
}

TEST_F(CleaningCycle, TheFolderIsHeldWhileTheComponentDeletesInsideIt) {
    std::vector<std::string> heldWhileDeleting;
    // At each deletion this records which of the three slot folders is held at that moment.
    // Expected: only the folder whose entry is going.
    toolkit.beforeDelete = [&](const std::string& path) {
        for (const char* folder : {"C:\\Cookies", "C:\\Cache", "C:\\Temp"}) {
            if (toolkit.isHeld(folder)) {
                heldWhileDeleting.push_back(folder + (" for " + path));
            }
        }
    };
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(heldWhileDeleting, (std::vector<std::string>{
                                     "C:\\Cookies for C:\\Cookies\\user@site.txt",
                                     "C:\\Cache for C:\\Cache\\pages",
                                     "C:\\Temp for C:\\Temp\\setup",
                                     "C:\\Temp for C:\\Temp\\a.tmp",
                                 }));
    EXPECT_FALSE(toolkit.isHeld("C:\\Temp")) << "let go once the cycle is done";
}

TEST_F(CleaningCycle, ASlotWithoutAFolderIsSkippedAndTheOthersStillRun) {
    // The Cookies box gets a message text rather than a path, and the Cache box is emptied. Only
    // Temp's two entries go, and the bins are still emptied.
    toolkit.setText(ids::cookiesPathBox, "未能成功检测到系统Cookies目录...");
    toolkit.pressEnter(ids::cookiesPathBox);
    enterPath(ids::cachePathBox, "");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("deleted"),
              (std::vector<std::string>{"deleted C:\\Temp\\setup", "deleted C:\\Temp\\a.tmp"}));
    // Neither text names a folder: no object is made for them.
    EXPECT_EQ(toolkit.logged("createObject").size(), 1u);
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
    EXPECT_EQ(toolkit.liveAutomationObjects(), 0);
}

TEST_F(CleaningCycle, AFolderThatMayNotGoIsSkippedWhileTheOthersAreEmptied) {
    // The Cookies box names a user's folder and the Cache box a drive root. Neither gets any Get
    // call and Documents survives, while Temp is still emptied.
    toolkit.existingFolders.insert("C:\\Users\\user\\Documents");
    enterPath(ids::cookiesPathBox, "C:\\Users\\user");
    enterPath(ids::cachePathBox, "C:\\");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("call Get"), (std::vector<std::string>{
                                              "call GetFolder(C:\\Temp\\setup)",
                                              "call GetFile(C:\\Temp\\a.tmp)",
                                          }));
    EXPECT_TRUE(toolkit.existingFolders.contains("C:\\Users\\user\\Documents"));
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
}

TEST_F(CleaningCycle, ReadsTheBoxesAfreshAndEmptiesAFolderAgainOnceItHoldsSomething) {
    // A second tick on folders already emptied deletes nothing.
    toolkit.tick(ids::cleanTimer);
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_TRUE(toolkit.logged("deleted").empty()) << "empty folders give nothing to do";
    toolkit.existingFolders.insert("D:\\typed\\old");
    toolkit.files["C:\\Cookies\\new.txt"] = {};
    // The new file in Cookies and the new Cache path are both picked up by the next tick, so the
    // boxes are read again at each tick.
    enterPath(ids::cachePathBox, "D:\\typed");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_EQ(toolkit.logged("deleted"),
              (std::vector<std::string>{"deleted C:\\Cookies\\new.txt", "deleted D:\\typed\\old"}));
}

TEST_F(CleaningCycle, AnEmptyFolderIsHeldAndListedButNoObjectIsMadeForIt) {
    // Folders without entries: no object is made and nothing is called, yet the bins are still
    // emptied.
    toolkit.existingFolders = {"C:\\Cookies", "C:\\Cache", "C:\\Temp"};
    toolkit.files.clear();
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);
    EXPECT_TRUE(toolkit.logged("createObject").empty());
    EXPECT_TRUE(toolkit.logged("call").empty());
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
}

TEST_F(CleaningCycle, WithoutTheAutomationComponentOnlyTheRecycleBinsAreEmptied) {
    toolkit.automationAvailable = false;
    toolkit.tick(ids::cleanTimer);
    // A failed createObject is still tried once for each of the three folders with entries; no
    // calls follow, and the bins are still emptied.
    EXPECT_EQ(toolkit.logged("createObject").size(), 3u);
    EXPECT_TRUE(toolkit.logged("call").empty());
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
}

TEST_F(CleaningCycle, AMissingPlatformFunctionIsAFatalError) {
    // When SHEmptyRecycleBinA cannot be found, the FatalRuntimeError escapes from the tick itself.
    toolkit.missingExternals = {"shell32.dll!SHEmptyRecycleBinA"};
    EXPECT_THROW(toolkit.tick(ids::cleanTimer), FatalRuntimeError);
}

// The cycle runs on the worker; the window's thread only reads the boxes and hands it over.
TEST_F(CleaningCycle, TakesThePathsInEffectAtTheTickAndSkipsATickWhileACycleRuns) {
    // holdWork keeps the first cycle from running, and that cycle has already taken the paths in
    // effect at its tick.
    toolkit.holdWork = true;
    toolkit.tick(ids::cleanTimer);
    enterPath(ids::cookiesPathBox, "C:\\Cache");
    toolkit.log.clear();
    toolkit.tick(ids::cleanTimer);  // comes while the first cycle runs: nothing is queued
    EXPECT_TRUE(toolkit.log.empty()) << "nothing is cleaned on the window's thread";
    // The held cycle runs with the old Cookies path. C:\Cache\pages is deleted once, so the second
    // tick's new path for Cookies was never used.
    toolkit.runHeldWork();
    EXPECT_EQ(
        toolkit.logged("deleted"),
        (std::vector<std::string>{"deleted C:\\Cookies\\user@site.txt", "deleted C:\\Cache\\pages",
                                  "deleted C:\\Temp\\setup", "deleted C:\\Temp\\a.tmp"}));
    EXPECT_EQ(toolkit.logged("SHEmptyRecycleBinA").size(), 1u);
    EXPECT_FALSE(toolkit.workHeld()) << "the skipped tick left no cycle behind";
}

TEST_F(CleaningCycle, AStopEndsTheCycleAfterTheEntryInHand) {
    struct Case {
        const char* what;
        std::string stoppedWhileDeleting;
        std::vector<std::string> deleted;
    };
    // In each case Stop is pressed just before the named entry goes: that entry is still deleted,
    // nothing after it, and the bins are not emptied.
    const Case cases[] = {
        {"in the first folder",
         "C:\\Cookies\\user@site.txt",
         {"deleted C:\\Cookies\\user@site.txt"}},
        {"in the last folder, before its last entry",
         "C:\\Temp\\setup",
         {"deleted C:\\Cookies\\user@site.txt", "deleted C:\\Cache\\pages",
          "deleted C:\\Temp\\setup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case lays out the folders again and presses Start, since the last case's Stop ended
        // cleaning.
        fillFoldersAndStart();
        // A Stop click from inside a deletion has to end the running cycle.
        toolkit.beforeDelete = [&](const std::string& path) {
            if (path == c.stoppedWhileDeleting) {
                toolkit.click(ids::stopButton);
            }
        };
        toolkit.tick(ids::cleanTimer);
        EXPECT_EQ(toolkit.logged("deleted"), c.deleted);
        EXPECT_TRUE(toolkit.logged("SHEmptyRecycleBinA").empty()) << "nothing after the entry";
        EXPECT_EQ(toolkit.liveAutomationObjects(), 0);
    }
}

// A link inside the temporary directory that leads out of it, to the user's documents: the
// component may follow links, so what lies behind one must never reach it.
class LinksInsideAFolder : public CleaningCycle {
  protected:
    // Adds a documents folder with a canary file outside every slot, plus inner\deeper with b.tmp
    // and an empty Sibling folder inside Temp.
    void SetUp() override {
        CleaningCycle::SetUp();
        toolkit.existingFolders.insert("C:\\Users\\user\\Documents\\Letters");
        toolkit.files["C:\\Users\\user\\Documents\\Letters\\canary.txt"] = {};
        toolkit.existingFolders.insert("C:\\Temp\\inner\\deeper");
        toolkit.files["C:\\Temp\\inner\\b.tmp"] = {};
        toolkit.existingFolders.insert("C:\\Temp\\Sibling");
    }

    // The canary must survive, and so must C:\Temp itself.
    void expectDocumentsKept() {
        EXPECT_TRUE(toolkit.files.contains("C:\\Users\\user\\Documents\\Letters\\canary.txt"));
        EXPECT_TRUE(toolkit.existingFolders.contains("C:\\Temp"));
    }
};

TEST_F(LinksInsideAFolder, ALinkOutIsRemovedAsALinkWhereThePlatformShowsOne) {
    struct Case {
        const char* what;
        std::string link;
    };
    // A junction or a directory symbolic link, right in the folder or deep inside it.
    const Case cases[] = {{"in the folder", "C:\\Temp\\Docs"},
                          {"deep inside", "C:\\Temp\\inner\\deeper\\Docs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // folderLinks maps the link to where it leads; reparseLinks marks it as a link the
        // platform shows.
        toolkit.folderLinks[c.link] = "C:\\Users\\user\\Documents";
        toolkit.reparseLinks.insert(c.link);
        toolkit.log.clear();
        toolkit.tick(ids::cleanTimer);
        expectDocumentsKept();
        // The link is removed once, as a link, and no longer exists afterwards.
        EXPECT_EQ(toolkit.logged("removeFolderLink"),
                  (std::vector<std::string>{"removeFolderLink " + c.link}));
        EXPECT_FALSE(toolkit.folderLinks.contains(c.link));
        EXPECT_EQ(left(),
                  (std::vector<std::string>{"C:\\Cache", "C:\\Cookies", "C:\\Temp",
                                            "C:\\Users\\user\\Documents\\Letters",
                                            "C:\\Users\\user\\Documents\\Letters\\canary.txt"}))
            << "only what lay behind the link is left";
        // With the link gone, inner goes as well; deeper is put back so that the next case finds
        // the same tree.
        EXPECT_FALSE(toolkit.existingFolders.contains("C:\\Temp\\inner"));
        toolkit.existingFolders.insert("C:\\Temp\\inner\\deeper");
    }
}

TEST_F(LinksInsideAFolder, AFolderHoldingALinkOutThatStaysIsLeftForTheCycle) {
    struct Case {
        const char* what;
        bool shownAsLink;  // false: a link the platform follows without a word, as Wine's
        std::string link;
        std::string leftEntry;
    };
    const Case cases[] = {
        {"a link that cannot be removed", true, "C:\\Temp\\inner\\Docs", "C:\\Temp\\inner"},
        {"a link the platform does not show", false, "C:\\Temp\\inner\\Docs", "C:\\Temp\\inner"},
        {"the same, right in the folder", false, "C:\\Temp\\Docs", "C:\\Temp\\Docs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        toolkit.folderLinks = {{c.link, "C:\\Users\\user\\Documents"}};
        // unremovableLinks equals reparseLinks, so a link shown by the platform cannot be removed
        // in these cases.
        toolkit.reparseLinks =
            c.shownAsLink ? std::set<std::string>{c.link} : std::set<std::string>{};
        toolkit.unremovableLinks = toolkit.reparseLinks;
        toolkit.log.clear();
        toolkit.tick(ids::cleanTimer);
        expectDocumentsKept();
        // No Get call may name the entry that holds the link, whether that is inner or the link
        // itself.
        for (const std::string& call : toolkit.logged("call Get")) {
            EXPECT_EQ(call.find(c.leftEntry), std::string::npos) << call;
        }
        // a.tmp and Sibling still go; Sibling is put back for the next case.
        EXPECT_FALSE(toolkit.files.contains("C:\\Temp\\a.tmp")) << "the rest still goes";
        EXPECT_FALSE(toolkit.existingFolders.contains("C:\\Temp\\Sibling"));
        toolkit.existingFolders.insert("C:\\Temp\\Sibling");
    }
}

// A link that leads inside may lead to a place that holds a way out: the component meets no
// link at all. One the platform shows is removed as a link; behind one it does not show, the
// entry that holds it is left.
TEST_F(LinksInsideAFolder, ALinkThatLeadsInsideIsNoWayPastTheCheckEither) {
    toolkit.folderLinks = {{"C:\\Temp\\Docs", "C:\\Users\\user\\Documents"},
                           {"C:\\Temp\\inner\\up", "C:\\Temp"},
                           {"C:\\Temp\\Sibling\\back", "C:\\Temp"}};
    toolkit.reparseLinks = {"C:\\Temp\\inner\\up"};
    toolkit.tick(ids::cleanTimer);
    expectDocumentsKept();
    // Only the shown link is removed as a link, so inner and its deeper folder can go.
    EXPECT_EQ(toolkit.logged("removeFolderLink"),
              (std::vector<std::string>{"removeFolderLink C:\\Temp\\inner\\up"}));
    EXPECT_FALSE(toolkit.existingFolders.contains("C:\\Temp\\inner\\deeper"));
    // Sibling holds an unshown link, so it is kept while a.tmp still goes.
    EXPECT_TRUE(toolkit.existingFolders.contains("C:\\Temp\\Sibling")) << "it holds a link";
    EXPECT_FALSE(toolkit.files.contains("C:\\Temp\\a.tmp"));
}

}  // namespace
}  // namespace crumvex::testing
