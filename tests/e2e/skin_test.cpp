// The skin end to end: the two embedded files written next to the program, hidden, the skin
// attached before the window shows, both files removed at a normal exit.

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "program.h"
#include "screenshot.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

DWORD attributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

// Hidden, and neither read-only nor system. (Wine shows the archive mark on every file.)
void expectHiddenOnly(const std::string& path) {
    const DWORD found = attributes(path);
    ASSERT_NE(found, INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_TRUE(found & FILE_ATTRIBUTE_HIDDEN) << path;
    EXPECT_FALSE(found & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) << path;
}

FILETIME lastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

bool sameTime(FILETIME a, FILETIME b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The colour the screen shows at a point of a window, relative to its outer rectangle.
COLORREF pixel(HWND window, int x, int y) {
    const RECT place = outerRect(window);
    return screenColour({place.left + x, place.top + y});
}

// The colour at a point of a window's client area.
COLORREF clientPixel(HWND window, int x, int y) {
    POINT point{x, y};
    ClientToScreen(window, &point);
    return screenColour(point);
}

bool similar(COLORREF a, COLORREF b) {
    return similarColour(a, b, 3);
}

// The shipped skin's window background and normal button face (see skinkit/FORMAT.md).
constexpr COLORREF skinBackground = RGB(0xDC, 0xEB, 0xF8);
constexpr COLORREF skinButtonFace = RGB(0xF6, 0xFA, 0xFF);

class Skin : public testing::Test {
  protected:
    std::string runDirectory = freshTestFolder("program");
    std::string skinFile = runDirectory + "\\TalvoSkin";
    std::string skinLibrary = runDirectory + "\\Skin.dll";

    StartOptions options() {
        StartOptions start;
        start.runDirectory = runDirectory;
        return start;
    }
};

TEST_F(Skin, TheFirstStartWritesBothBlocksHiddenAndByteForByte) {
    RunningProgram program(options());
    ASSERT_TRUE(program.mainWindow());
    EXPECT_EQ(readFileBytes(skinFile), readFileBytes(builtSkinFile()));
    EXPECT_EQ(readFileBytes(skinLibrary), readFileBytes(builtSkinLibrary()));
    EXPECT_GT(readFileBytes(skinLibrary).size(), 0u);
    expectHiddenOnly(skinFile);
    expectHiddenOnly(skinLibrary);
}

TEST_F(Skin, FilesThatAreThereAlreadyAreNeitherWrittenNorChanged) {
    writeFileBytes(skinFile, readFileBytes(builtSkinFile()));
    writeFileBytes(skinLibrary, readFileBytes(builtSkinLibrary()));
    const FILETIME skinTime = lastWrite(skinFile);
    const FILETIME libraryTime = lastWrite(skinLibrary);
    Sleep(50);
    RunningProgram program(options());
    ASSERT_TRUE(program.mainWindow());
    EXPECT_TRUE(sameTime(lastWrite(skinFile), skinTime));
    EXPECT_TRUE(sameTime(lastWrite(skinLibrary), libraryTime));
    EXPECT_FALSE(attributes(skinFile) & FILE_ATTRIBUTE_HIDDEN) << "attributes stay as they are";
    EXPECT_FALSE(attributes(skinLibrary) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Skin, WithOneFileThereOnlyTheOtherIsWritten) {
    writeFileBytes(skinLibrary, readFileBytes(builtSkinLibrary()));
    RunningProgram program(options());
    ASSERT_TRUE(program.mainWindow());
    EXPECT_EQ(readFileBytes(skinFile), readFileBytes(builtSkinFile()));
    expectHiddenOnly(skinFile);
    EXPECT_FALSE(attributes(skinLibrary) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(Skin, AForeignTalvoSkinStaysUnchangedAndTheStandardLookRemains) {
    writeFileBytes(skinFile, "not a skin of ours");
    RunningProgram program(options());
    const HWND window = program.mainWindow();
    ASSERT_TRUE(window);
    Sleep(300);
    EXPECT_EQ(readFileBytes(skinFile), "not a skin of ours");
    EXPECT_FALSE(similar(clientPixel(window, 200, 2), skinBackground));
    const HWND start = program.control(ids::startButton.value);
    EXPECT_FALSE(similar(pixel(start, 50, 1), skinButtonFace));
}

TEST_F(Skin, TheSkinColoursTheWindowBackgroundAndTheButtons) {
    RunningProgram program(options());
    const HWND window = program.mainWindow();
    ASSERT_TRUE(window);
    const HWND start = program.control(ids::startButton.value);
    // The skin kit paints once it has attached: wait for it, then name what is not as it should be.
    waitUntil([&] {
        return similar(clientPixel(window, 200, 2), skinBackground) &&
               similar(pixel(start, 50, 1), skinButtonFace);
    });
    EXPECT_TRUE(similar(clientPixel(window, 200, 2), skinBackground))
        << std::hex << clientPixel(window, 200, 2);
    EXPECT_TRUE(similar(pixel(start, 50, 1), skinButtonFace)) << std::hex << pixel(start, 50, 1);
}

// The library is deleted while it is still loaded, which the platform refuses: it stays,
// hidden, and the next start uses it as it is.
TEST_F(Skin, ANormalExitDeletesTheSkinFileAndTheLoadedLibraryStays) {
    for (const bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox ? "close box" : "exit button");
        RunningProgram program(options());
        ASSERT_TRUE(program.mainWindow());
        ASSERT_TRUE(exists(skinFile));
        const FILETIME libraryTime = lastWrite(skinLibrary);
        if (closeBox) {
            PostMessageA(program.mainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            click(program.control(ids::exitButton.value));
        }
        ASSERT_EQ(program.waitForExit(), 0);
        EXPECT_FALSE(exists(skinFile));
        ASSERT_TRUE(exists(skinLibrary));
        expectHiddenOnly(skinLibrary);
        EXPECT_TRUE(sameTime(lastWrite(skinLibrary), libraryTime));
    }
}

// A directory in the way cannot be replaced: the skin files go to the user's own folder, and
// the window wears the skin all the same (the suite SkinPlaces looks at that folder).
TEST_F(Skin, ADirectoryNamedSkinDllSendsTheFilesElsewhereAndTheWindowIsStillSkinned) {
    createFolder(skinLibrary);
    RunningProgram program(options());
    const HWND window = program.mainWindow();
    ASSERT_TRUE(window);
    Sleep(300);
    EXPECT_TRUE(similar(clientPixel(window, 200, 2), skinBackground));
    EXPECT_FALSE(exists(skinFile)) << "the skin file went with the library";
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
}  // namespace crumvex::e2e
