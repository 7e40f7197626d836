#include "skin/skin_setup.h"

#include "resources/blocks.h"
#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

const std::string runDirectory = "C:\\Program Files\\Crumvex";
const std::string skinPath = runDirectory + "\\TalvoSkin";
const std::string libraryPath = runDirectory + "\\Skin.dll";

Bytes bytesOf(ByteView block) {
    return Bytes(block.begin(), block.end());
}

class SkinSetup : public MainWindowTest {
  protected:
    std::vector<std::string> fileOperations() {
        std::vector<std::string> operations;
        for (const std::string& entry : toolkit.log) {
            if (entry.starts_with("fileExists") || entry.starts_with("fileHolds") ||
                entry.starts_with("writeFile") || entry.starts_with("replaceFile") ||
                entry.starts_with("setFileAttributes") || entry.starts_with("deleteFile") ||
                entry.starts_with("SkinH_AttachEx")) {
                operations.push_back(entry);
            }
        }
        return operations;
    }
};

TEST_F(SkinSetup, TheFirstStartWritesBothBlocksHiddenThenAttachesTheSkinBeforeAnythingElse) {
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    const std::vector<std::string> expected = {
        "fileExists " + skinPath,
        "writeFile " + skinPath + " " + std::to_string(resources::skinFile().size()),
        "setFileAttributes " + skinPath + " 2",
        "fileHolds " + libraryPath,
        "replaceFile " + libraryPath + " " + std::to_string(resources::skinLibrary().size()) + " 2",
        "SkinH_AttachEx(\"TalvoSkin\",\"\")"};
    EXPECT_EQ(fileOperations(), expected);
    EXPECT_EQ(toolkit.log.at(1), "fileExists " + skinPath) << "the first step of created";
    EXPECT_EQ(toolkit.files[skinPath].bytes, bytesOf(resources::skinFile()));
    EXPECT_EQ(toolkit.files[libraryPath].bytes, bytesOf(resources::skinLibrary()));
    EXPECT_EQ(toolkit.files[skinPath].attributes, FileAttribute::hidden) << "archive cleared";
}

TEST_F(SkinSetup, WhatIsThereAlreadyIsLeftAloneAndTheSkinIsStillAttached) {
    toolkit.files[skinPath] = {Bytes{'o', 't', 'h', 'e', 'r'}, FileAttribute::readOnly, false};
    toolkit.files[libraryPath] = {bytesOf(resources::skinLibrary()), 0, false};
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    EXPECT_EQ(fileOperations(),
              (std::vector<std::string>{"fileExists " + skinPath, "fileHolds " + libraryPath,
                                        "SkinH_AttachEx(\"TalvoSkin\",\"\")"}));
    EXPECT_EQ(toolkit.files[skinPath].bytes, (Bytes{'o', 't', 'h', 'e', 'r'}));
    EXPECT_EQ(toolkit.files[skinPath].attributes, FileAttribute::readOnly);
    EXPECT_EQ(toolkit.files[libraryPath].attributes, 0u) << "our own library stays as it is";
}

TEST_F(SkinSetup, AForeignOrHalfWrittenLibraryIsReplacedByTheProgramsOwn) {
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

TEST_F(SkinSetup, ALibraryThatCannotBeReplacedIsNotLoaded) {
    struct Case {
        const char* what;
        RecordingToolkit::File library;
        bool writable;
    };
    const Case cases[] = {
        {"a directory of that name", {{}, 0, true}, true},
        {"a foreign library in a read-only folder", {Bytes{'M', 'Z'}, 0, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingToolkit fresh;
        Program freshProgram{fresh};
        fresh.files[libraryPath] = c.library;
        fresh.runDirectoryWritable = c.writable;
        EXPECT_THROW(fresh.loadWindow(mainWindowForm(freshProgram), Loading::modeless),
                     FatalRuntimeError);
        EXPECT_TRUE(fresh.logged("SkinH_AttachEx").empty());
        EXPECT_TRUE(fresh.logged("show").empty());
    }
}

TEST_F(SkinSetup, OnlyTheMissingFileIsWritten) {
    toolkit.files[libraryPath] = {bytesOf(resources::skinLibrary()), FileAttribute::hidden, false};
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    EXPECT_EQ(toolkit.logged("writeFile"),
              (std::vector<std::string>{"writeFile " + skinPath + " " +
                                        std::to_string(resources::skinFile().size())}));
    EXPECT_TRUE(toolkit.logged("replaceFile").empty());
}

TEST_F(SkinSetup, ARunDirectoryInTheRootOfADriveGivesTheDriveAndColonAlone) {
    toolkit.runDirectoryPath = "D:";
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
    EXPECT_TRUE(toolkit.files.contains("D:\\TalvoSkin"));
    EXPECT_TRUE(toolkit.files.contains("D:\\Skin.dll"));
}

TEST_F(SkinSetup, AMissingSkinKitIsAFatalErrorBeforeTheWindowShows) {
    toolkit.missingExternals = {"skin.dll!SkinH_AttachEx"};
    EXPECT_THROW(toolkit.loadWindow(mainWindowForm(program), Loading::modeless), FatalRuntimeError);
    EXPECT_TRUE(toolkit.logged("show").empty());
}

TEST_F(SkinSetup, TheWindowGoingRemovesTheTrayIconThenTheSkinFileThenTheLibrary) {
    load();
    toolkit.undeletableFiles = {libraryPath};  // a library in use may not be deleted
    toolkit.closeWindow(ids::mainWindow);
    EXPECT_EQ(fileOperations(),
              (std::vector<std::string>{"deleteFile " + skinPath, "deleteFile " + libraryPath}));
    EXPECT_EQ(toolkit.log.front(), "setTrayIcon mainWindow 0 (none)");
    EXPECT_FALSE(toolkit.files.contains(skinPath));
    EXPECT_TRUE(toolkit.files.contains(libraryPath)) << "a refused deletion leaves the file";
}

}  // namespace
}  // namespace crumvex::testing
