// Only the program's own code runs: libraries planted beside it under the names of the
// platform's libraries are never loaded, and a skin library there that is not the program's own
// is replaced before it is loaded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "about.h"
#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "program.h"
#include "screenshot.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// Wine prefers a copy beside the program to its own library, as Windows would for a library
// that is not one of its known ones, only when told so for the program.
class PreferredNativeLibraries {
  public:
    explicit PreferredNativeLibraries(const std::vector<std::string>& libraries) {
        RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_,
                        nullptr);
        for (const std::string& library : libraries) {
            const char order[] = "native,builtin";
            RegSetValueExA(key_, library.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                           sizeof(order));
        }
    }
    ~PreferredNativeLibraries() {
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, key);
    }
    PreferredNativeLibraries(const PreferredNativeLibraries&) = delete;
    PreferredNativeLibraries& operator=(const PreferredNativeLibraries&) = delete;

  private:
    static constexpr const char* key = "Software\\Wine\\AppDefaults\\crumvex.exe\\DllOverrides";
    HKEY key_ = nullptr;
};

class OwnCode : public testing::Test {
  protected:
    std::string runDirectory = freshTestFolder("downloads");

    StartOptions options() {
        StartOptions start;
        start.runDirectory = runDirectory;
        return start;
    }
    void plant(const std::string& name) {
        createFolder(runDirectory);
        CopyFileA(probeFile("marking_library.dll").c_str(), (runDirectory + "\\" + name).c_str(),
                  FALSE);
    }
    bool marked(const std::string& name) { return exists(runDirectory + "\\" + name + ".loaded"); }
};

TEST_F(OwnCode, APlantedHttpLibraryIsNeverLoadedAndTheAboutWindowStillReads) {
    plant("wininet.dll");
    const PreferredNativeLibraries preferred({"wininet"});
    answerWithPicture("red.gif", "image/gif");
    RunningProgram program(options());
    ASSERT_TRUE(program.mainWindow());
    ASSERT_TRUE(openAboutWindow(program));
    EXPECT_EQ(presenceRequests().size(), 1u) << "the platform's own library made the request";
    EXPECT_FALSE(marked("wininet.dll"));
}

// Wine's own libraries would load a preferred copy of user32 or shell32 by name, which Windows
// never does for its known libraries; so the test reads what the program itself asks for, in
// Wine's trace of the loading calls.
TEST_F(OwnCode, ThePlatformsLibrariesAreAskedForInTheSystemFolderOnly) {
    plant("user32.dll");
    plant("shell32.dll");
    const std::string cookies = freshTestFolder("Cookies");
    makeTree(cookies);
    RunningProgram program(options());
    ASSERT_TRUE(program.mainWindow());
    typePath(program, ids::cookiesPathBox.value, cookies);
    typeInterval(program, "100");
    startService(program, false);
    ASSERT_TRUE(waitUntil([&] { return emptied(cookies); })) << "a cycle has run";

    // Wine's processes write to the same trace, each line led by its process's number.
    char processTag[16] = {};
    std::snprintf(processTag, sizeof(processTag), "%04lx:", program.processId());
    std::vector<std::string> loads;
    const auto readLoads = [&loads, &processTag] {
        loads.clear();
        for (const std::string& line : logLines(suiteVariable("CRUMVEX_E2E_WINE_DEBUG_LOG"))) {
            if (line.starts_with(processTag) && line.find("Call ") != std::string::npos &&
                line.find("LoadLibrary") != std::string::npos) {
                loads.push_back(line);
            }
        }
    };
    const auto asksFor = [&loads](const char* library) {
        return std::any_of(loads.begin(), loads.end(), [library](const std::string& line) {
            return line.find(std::string("\"") + library + "\"") != std::string::npos;
        });
    };
    // Wine writes the trace as the calls happen: wait until the cycle's calls are in it.
    waitUntil([&] {
        readLoads();
        return (asksFor("user32") || asksFor("user32.dll")) && asksFor("shell32.dll");
    });
    ASSERT_TRUE(asksFor("user32") || asksFor("user32.dll")) << "the trace shows the cycle's calls";
    ASSERT_TRUE(asksFor("shell32.dll"));
    std::string runDirectoryInTrace;
    for (const char c : runDirectory) {
        runDirectoryInTrace += c == '\\' ? "\\\\" : std::string(1, c);
    }
    for (const std::string& line : loads) {
        const bool fromRunDirectory = line.find(runDirectoryInTrace) != std::string::npos;
        std::string lowered = line;
        CharLowerBuffA(lowered.data(), DWORD(lowered.size()));
        if (fromRunDirectory) {
            EXPECT_NE(lowered.find("\\\\skin.dll\""), std::string::npos)
                << "only the program's own library comes from the run directory: " << line;
        }
        if (line.find("\"user32") != std::string::npos ||
            line.find("\"shell32.dll\"") != std::string::npos) {
            EXPECT_NE(line.find(",00000000,00000800)"), std::string::npos)
                << "from the system folder only: " << line;
        }
    }
    EXPECT_FALSE(marked("user32.dll"));
    EXPECT_FALSE(marked("shell32.dll"));
}

TEST_F(OwnCode, AForeignOrCutSkinLibraryIsReplacedAndTheProgramStartsSkinned) {
    const std::string whole = readFileBytes(builtSkinLibrary());
    ASSERT_FALSE(whole.empty());
    struct Case {
        const char* what;
        std::string planted;  // empty: the marking library
    };
    const Case cases[] = {
        {"a library of someone else", ""},
        {"the program's own, cut short", whole.substr(0, whole.size() / 2)},
        {"the program's own, one byte changed", whole.substr(0, 200) + "X" + whole.substr(201)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runDirectory = freshTestFolder("downloads");
        if (c.planted.empty()) {
            plant("Skin.dll");
        } else {
            writeFileBytes(runDirectory + "\\Skin.dll", c.planted);
        }
        RunningProgram program(options());
        const HWND window = program.mainWindow();
        ASSERT_TRUE(window);
        EXPECT_FALSE(marked("Skin.dll"));
        EXPECT_EQ(readFileBytes(runDirectory + "\\Skin.dll"), whole);
        EXPECT_TRUE(GetFileAttributesA((runDirectory + "\\Skin.dll").c_str()) &
                    FILE_ATTRIBUTE_HIDDEN);
        POINT inside{200, 2};
        ClientToScreen(window, &inside);
        const auto skinned = [&] {
            return similarColour(screenColour(inside), RGB(0xDC, 0xEB, 0xF8), 3);
        };
        EXPECT_TRUE(waitUntil(skinned)) << "the window wears the skin";
        click(program.control(ids::exitButton.value));
        EXPECT_EQ(program.waitForExit(), 0);
    }
}

}  // namespace
}  // namespace crumvex::e2e
