/*
 * Tests how loading the main window sets up the skin and how closing it tears it down, through a
 * RecordingToolkit. The skin file and library blocks go beside the program, or into a per-version
 * folder under the user's local application data when the run directory cannot take them. The skin
 * is attached before the window shows, and both files are deleted as the window goes. Each test
 * seeds the toolkit's in-memory files, flags and known folders, calls loadWindow, then checks the
 * files and the call log, which fileOperations narrows to file and attach calls.
 */
#include "skin/skin_setup.h"

#include "resources/blocks.h"
#include "skin/skin_folders.h"
#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

const std::string runDirectory = "C:\\Program Files\\Crumvex";
const std::string skinPath = runDirectory + "\\TalvoSkin";
const std::string libraryPath = runDirectory + "\\Skin.dll";
const std::string localAppData = "C:\\Users\\user\\AppData\\Local";

// Copies a resource block so it can be compared with the toolkit's stored file bytes.
Bytes bytesOf(ByteView block) {
    return Bytes(block.begin(), block.end());
}

// The relative folder that usersSkinFolder derives from both blocks, joined to localAppData and
// given in UTF-8 so it compares with log entries.
std::string usersFolder() {
    return localAppData + "\\" +
           utf8(usersSkinFolder(resources::skinFile(), resources::skinLibrary()));
}

// The log form of the narrow attach call, used when the files sit beside the program.
std::string attachedWith(const std::string& skinFile) {
    return "SkinH_AttachEx(\"" + skinFile + "\",\"\")";
}

class SkinSetup : public MainWindowTest {
  protected:
    // Keeps matching log entries in log order. No listed kind is a prefix of another, so each
    // entry is kept at most once.
    std::vector<std::string> fileOperations() {
        std::vector<std::string> operations;
        for (const std::string& entry : toolkit.log) {
            for (const char* kind : {"fileExists", "fileHolds", "writeFile", "replaceFile",
                                     "setFileAttributes", "deleteFile", "removeLeftoverTemporaries",
                                     "createFolder", "deleteAtShutdown", "SkinH_AttachEx"}) {
                if (entry.starts_with(kind)) {
                    operations.push_back(entry);
                }
            }
        }
        return operations;
    }
};

// Checks the bytes and the hidden attribute of both files in one folder.
void expectBothBlocksHiddenIn(RecordingToolkit& toolkit, const std::string& folder) {
    EXPECT_EQ(toolkit.files[folder + "\\TalvoSkin"].bytes, bytesOf(resources::skinFile()));
    EXPECT_EQ(toolkit.files[folder + "\\Skin.dll"].bytes, bytesOf(resources::skinLibrary()));
    EXPECT_EQ(toolkit.files[folder + "\\TalvoSkin"].attributes, FileAttribute::hidden);
    EXPECT_EQ(toolkit.files[folder + "\\Skin.dll"].attributes, FileAttribute::hidden);
}

// The skin file is only tested for existence and the library for its content with fileHolds, so
// only the library is compared with its block. The second fileExists check of the skin comes just
// before the attach.
TEST_F(SkinSetup, TheFirstStartWritesBothBlocksHiddenThenAttachesTheSkinBeforeAnythingElse) {
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    const std::vector<std::string> expected = {
        "removeLeftoverTemporaries " + runDirectory,
        "fileExists " + skinPath,
        "replaceFile " + skinPath + " " + std::to_string(resources::skinFile().size()) + " 2",
        "fileHolds " + libraryPath,
        "replaceFile " + libraryPath + " " + std::to_string(resources::skinLibrary().size()) + " 2",
        "fileExists " + skinPath,
        attachedWith("TalvoSkin")};
    EXPECT_EQ(fileOperations(), expected);
    EXPECT_EQ(toolkit.log.at(1), "removeLeftoverTemporaries " + runDirectory)
        << "the first step of created";
    expectBothBlocksHiddenIn(toolkit, runDirectory);
}

// The skin file is kept with its foreign bytes and read-only attribute because only its existence
// is checked. The library already holds the block, so it is not rewritten.
TEST_F(SkinSetup, WhatIsThereAlreadyIsLeftAloneAndTheSkinIsStillAttached) {
    toolkit.files[skinPath] = {Bytes{'o', 't', 'h', 'e', 'r'}, FileAttribute::readOnly, false};
    toolkit.files[libraryPath] = {bytesOf(resources::skinLibrary()), 0, false};
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    EXPECT_EQ(fileOperations(),
              (std::vector<std::string>{"removeLeftoverTemporaries " + runDirectory,
                                        "fileExists " + skinPath, "fileHolds " + libraryPath,
                                        "fileExists " + skinPath, attachedWith("TalvoSkin")}));
    EXPECT_EQ(toolkit.files[skinPath].bytes, (Bytes{'o', 't', 'h', 'e', 'r'}));
    EXPECT_EQ(toolkit.files[skinPath].attributes, FileAttribute::readOnly);
    EXPECT_EQ(toolkit.files[libraryPath].attributes, 0u) << "our own library stays as it is";
}

TEST_F(SkinSetup, AForeignOrHalfWrittenLibraryIsReplacedByTheProgramsOwn) {
    // Each planting runs in its own toolkit and program, so logs and files don't mix. Only the
    // real library is longer than 2 bytes, so only it loses its last byte. The read-only attribute
    // does not stop the replacement.
    for (const Bytes& foreign : {Bytes{'M', 'Z'}, Bytes{}, bytesOf(resources::skinLibrary())}) {
        RecordingToolkit fresh;
        Program freshProgram{fresh};
        Bytes planted = foreign;
        if (planted.size() > 2) {
            planted.pop_back();  // cut short by an interrupted write
        }
        fresh.files[libraryPath] = {planted, FileAttribute::readOnly, false};
        fresh.loadWindow(mainWindowForm(freshProgram), Loading::modeless);
        EXPECT_EQ(fresh.files[libraryPath].bytes, bytesOf(resources::skinLibrary()));
        EXPECT_EQ(fresh.files[libraryPath].attributes, FileAttribute::hidden);
        EXPECT_EQ(fresh.logged("SkinH_AttachEx").size(), 1u);
    }
}

TEST(SkinPlaces, ARunDirectoryThatCannotTakeTheFilesSendsThemToTheUsersOwnFolder) {
    struct Case {
        const char* what;
        std::optional<RecordingToolkit::File> library;  // in the run directory
        bool writable;
    };
    // The third field of File marks a directory. Every case ends with both blocks in the users
    // folder and the run directory's library untouched.
    const Case cases[] = {
        {"a read-only folder", std::nullopt, false},
        {"a foreign library in a read-only folder", RecordingToolkit::File{{'M', 'Z'}, 0, false},
         false},
        {"a directory named Skin.dll", RecordingToolkit::File{{}, 0, true}, true},
        {"the program's own library, but no skin file can be written",
         RecordingToolkit::File{bytesOf(resources::skinLibrary()), 0, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingToolkit toolkit;
        Program program{toolkit};
        toolkit.runDirectoryWritable = c.writable;
        if (c.library) {
            toolkit.files[libraryPath] = *c.library;
        }
        toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
        expectBothBlocksHiddenIn(toolkit, usersFolder());
        // The folder may be named in any script: the kit is given the full path as it is.
        EXPECT_EQ(toolkit.logged("ownLibraryFunction"),
                  (std::vector<std::string>{"ownLibraryFunction " + usersFolder() +
                                            "\\Skin.dll!SkinH_AttachExW"}));
        // Here the wide entry point is called with the full path, unlike the relative narrow name
        // used beside the program.
        EXPECT_EQ(toolkit.logged("SkinH_AttachEx"),
                  (std::vector<std::string>{"SkinH_AttachExW(\"" + usersFolder() +
                                            "\\TalvoSkin\",\"\")"}));
        // Leftover temporaries are cleared in the users folder too, once.
        EXPECT_EQ(toolkit.logged("removeLeftoverTemporaries " + usersFolder()).size(), 1u);
        if (c.library) {
            EXPECT_EQ(toolkit.files[libraryPath].bytes, c.library->bytes) << "left as it was";
        }
        EXPECT_FALSE(toolkit.files.contains(skinPath)) << "nothing is left beside the program";
        EXPECT_EQ(toolkit.logged("show").size(), 1u);
    }
}

// In the users folder the skin file is checked by content, so wrong bytes there are replaced,
// unlike beside the program. The stray ~8-99.tmp leftover is removed.
TEST_F(SkinSetup, AFileInTheUsersFolderThatIsNotTheBlockIsReplaced) {
    toolkit.runDirectoryWritable = false;
    toolkit.files[usersFolder()] = {{}, 0, true};
    toolkit.files[usersFolder() + "\\TalvoSkin"] = {Bytes{'.', 'S', 'H', 'E'}, 0, false};
    toolkit.files[usersFolder() + "\\Skin.dll"] = {Bytes{'M', 'Z'}, FileAttribute::readOnly, false};
    toolkit.files[usersFolder() + "\\~8-99.tmp"] = {Bytes{'M'}, FileAttribute::hidden, false};
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    expectBothBlocksHiddenIn(toolkit, usersFolder());
    EXPECT_FALSE(toolkit.files.contains(usersFolder() + "\\~8-99.tmp"));
}

TEST(SkinPlaces, WhenNeitherFolderCanTakeTheFilesTheFatalErrorNamesBothAndWhy) {
    const std::string longFolder = "C:\\" + std::string(240, 'a');
    const std::string korean = utf8(u"C:\\Users\\김철수\\AppData\\Local");
    struct Case {
        const char* what;
        std::string localAppData;
        UnicodeText named;  // the user's folder as the box names it
        Text why;
    };
    // An empty localAppData means the system gives no such folder; the box then names it by
    // description. For the non-Latin case only the path up to "Skin-" is matched, since the rest
    // depends on the blocks. The long case uses 240 letters.
    const Case cases[] = {
        {"cannot be written", localAppData, unicode(usersFolder()), "无法写入"},
        {"named in another script, cannot be written", korean,
         unicode(korean) + u"\\Crumvex\\Skin-", "无法写入"},
        {"too long", longFolder, unicode(longFolder), "路径太长"},
        {"none at all", "", unicodeText("本地应用数据文件夹"), "系统没有提供这个文件夹"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingToolkit toolkit;
        Program program{toolkit};
        toolkit.runDirectoryWritable = false;
        toolkit.unwritableFolders = {localAppData, korean};
        toolkit.knownFolders[KnownFolder::localAppData] = c.localAppData;
        UnicodeText text;
        try {
            toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
            ADD_FAILURE() << "no fatal error";
        } catch (const FatalRuntimeError& error) {
            text = error.text;
        }
        // The run directory is named first in every case, with its reason on the next, indented
        // line.
        EXPECT_NE(text.find(unicode(runDirectory) + unicodeText("\r\n    （无法写入）")),
                  std::string::npos)
            << utf8(text);
        EXPECT_NE(text.find(c.named), std::string::npos) << utf8(text);
        EXPECT_NE(text.find(unicodeText(c.why)), std::string::npos) << utf8(text);
        // A fatal error stops the setup before any attach or show.
        EXPECT_TRUE(toolkit.logged("SkinH_AttachEx").empty());
        EXPECT_TRUE(toolkit.logged("show").empty());
    }
}

TEST_F(SkinSetup, LeftoversOfAnInterruptedWriteAreRemovedBeforeAnythingIsWritten) {
    // Only the temporary form is removed; a file that merely starts with '~' stays.
    toolkit.files[runDirectory + "\\~1-2.tmp"] = {Bytes{'M', 'Z'}, FileAttribute::hidden, false};
    toolkit.files[runDirectory + "\\~kept.txt"] = {Bytes{'x'}, 0, false};
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    EXPECT_FALSE(toolkit.files.contains(runDirectory + "\\~1-2.tmp"));
    EXPECT_TRUE(toolkit.files.contains(runDirectory + "\\~kept.txt"));
}

TEST_F(SkinSetup, ARunDirectoryInTheRootOfADriveGivesTheDriveAndColonAlone) {
    // A bare drive with colon is joined with one backslash, giving D:\TalvoSkin.
    toolkit.runDirectoryPath = "D:";
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    EXPECT_TRUE(toolkit.files.contains("D:\\TalvoSkin"));
    EXPECT_TRUE(toolkit.files.contains("D:\\Skin.dll"));
}

TEST_F(SkinSetup, AMissingSkinKitIsAFatalErrorBeforeTheWindowShows) {
    // The entry is named with a lowercase library, as the toolkit receives it.
    toolkit.missingExternals = {"skin.dll!SkinH_AttachEx"};
    EXPECT_THROW(toolkit.loadWindow(mainWindowForm(program), Loading::modeless), FatalRuntimeError);
    EXPECT_TRUE(toolkit.logged("show").empty());
}

TEST_F(SkinSetup, TheWindowGoingRemovesTheTrayIconThenTheSkinFileThenTheLibrary) {
    load();
    // Set after load so the setup can write the library; only the deletion is refused.
    toolkit.undeletableFiles = {libraryPath};  // a library in use may not be deleted
    toolkit.closeWindow(ids::mainWindow);
    // The tray icon goes first, then the skin file, then the library. Beside the program a refused
    // deletion schedules nothing for shutdown.
    EXPECT_EQ(fileOperations(),
              (std::vector<std::string>{"deleteFile " + skinPath, "deleteFile " + libraryPath}));
    EXPECT_EQ(toolkit.log.front(), "setTrayIcon mainWindow 0 (none)");
    EXPECT_FALSE(toolkit.files.contains(skinPath));
    EXPECT_TRUE(toolkit.files.contains(libraryPath)) << "a refused deletion leaves the file";
}

TEST_F(SkinSetup, InTheUsersFolderTheLoadedLibraryAndTheFolderGoAtTheShutdown) {
    toolkit.runDirectoryWritable = false;
    load();
    const std::string library = usersFolder() + "\\Skin.dll";
    toolkit.undeletableFiles = {library};
    toolkit.closeWindow(ids::mainWindow);
    // The parent is the users folder cut at its last backslash, the Crumvex folder under
    // localAppData.
    const std::string parent = usersFolder().substr(0, usersFolder().rfind('\\'));
    // The refused library, then its folder, then the parent are scheduled innermost first, and
    // shutdown removes the library and the folder.
    EXPECT_EQ(fileOperations(),
              (std::vector<std::string>{"deleteFile " + usersFolder() + "\\TalvoSkin",
                                        "deleteFile " + library, "deleteAtShutdown " + library,
                                        "deleteAtShutdown " + usersFolder(),
                                        "deleteAtShutdown " + parent}));
    EXPECT_TRUE(toolkit.files.contains(library));
    toolkit.shutdown();
    EXPECT_FALSE(toolkit.files.contains(library));
    EXPECT_FALSE(toolkit.files.contains(usersFolder()));
}

TEST(SkinFolders, TheUsersFolderIsOnePerVersionOfTheBlocks) {
    const Bytes skin = {'.', 'S', 'H', 'E', 1, 2};
    const Bytes library = {'M', 'Z', 3, 4};
    const Path folder = usersSkinFolder(skin, library);
    // The folder is the fixed prefix followed by 16 characters that depend on both blocks.
    EXPECT_TRUE(folder.starts_with(u"Crumvex\\Skin-")) << utf8(folder);
    EXPECT_EQ(folder.size(), Path(u"Crumvex\\Skin-").size() + 16);
    EXPECT_EQ(usersSkinFolder(skin, library), folder) << "the same blocks, the same folder";
    for (std::size_t i = 0; i < skin.size() + library.size(); ++i) {
        Bytes otherSkin = skin;
        Bytes otherLibrary = library;
        // Raising any single byte of either block must give a different folder.
        ++(i < skin.size() ? otherSkin[i] : otherLibrary[i - skin.size()]);
        EXPECT_NE(usersSkinFolder(otherSkin, otherLibrary), folder) << "byte " << i;
    }
    EXPECT_NE(usersSkinFolder(Bytes{'a'}, Bytes{'b', 'c'}),
              usersSkinFolder(Bytes{'a', 'b'}, Bytes{'c'}))
        << "the line between the blocks counts (their sizes differ)";
}

}  // namespace
}  // namespace crumvex::testing
