// Where the skin files go when the run directory cannot take them (a folder the program cannot
// write, alone or beside a foreign Skin.dll): into a folder of the user's own under the local
// application data folder, gone again after the program ends; and what a start cut short
// during its first write leaves, which the next start mends.

#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host_folders.h"
#include "program.h"
#include "registry.h"
#include "screenshot.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// The names in a folder that match a pattern ("~*.tmp").
std::vector<std::string> namesIn(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\" + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.emplace_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// The files of the libraries the process has loaded, in small letters.
std::vector<std::string> loadedModules(HANDLE process) {
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    EnumProcessModules(process, modules.data(), DWORD(modules.size() * sizeof(HMODULE)), &needed);
    modules.resize(std::min<std::size_t>(needed / sizeof(HMODULE), modules.size()));
    std::vector<std::string> files;
    for (HMODULE module : modules) {
        char path[MAX_PATH * 2] = {};
        GetModuleFileNameExA(process, module, path, sizeof(path));
        std::string file = path;
        CharLowerBuffA(file.data(), DWORD(file.size()));
        files.push_back(file);
    }
    return files;
}

std::string lowered(std::string text) {
    CharLowerBuffA(text.data(), DWORD(text.size()));
    return text;
}

// Whether the window wears the skin: its background is the skin's (skinkit/FORMAT.md).
bool skinned(HWND window) {
    Sleep(300);
    POINT inside{200, 2};
    ClientToScreen(window, &inside);
    return similarColour(screenColour(inside), RGB(0xDC, 0xEB, 0xF8), 3);
}

// The local application data folder of the suite's user, pointed at a folder of the test, and
// put back as it was.
class LocalAppDataIn {
  public:
    explicit LocalAppDataIn(const std::string& folder) {
        char old[1024] = {};
        DWORD size = sizeof(old);
        had_ = RegGetValueA(HKEY_CURRENT_USER, userShellFolders, name,
                            RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type_, old,
                            &size) == ERROR_SUCCESS;
        old_ = std::string(old, size > 0 ? size : 0);
        setShellFolderText(name, folder);
    }
    ~LocalAppDataIn() {
        if (had_) {
            setShellFolderValue(name, type_, old_);
        } else {
            removeShellFolderValue(name);
        }
    }
    LocalAppDataIn(const LocalAppDataIn&) = delete;
    LocalAppDataIn& operator=(const LocalAppDataIn&) = delete;

  private:
    static constexpr const char* name = "Local AppData";
    bool had_ = false;
    DWORD type_ = REG_EXPAND_SZ;
    std::string old_;
};

class SkinPlaces : public testing::Test {
  protected:
    std::string runDirectory;
    std::string localAppData;

    // A run directory holding the program, and a local application data folder, both new.
    void prepare(const std::string& purpose) {
        runDirectory = freshTestFolder(purpose + "-program");
        localAppData = freshTestFolder(purpose + "-local");
        createFolder(runDirectory);
        createFolder(localAppData);
        ASSERT_TRUE(
            CopyFileA(programFile().c_str(), (runDirectory + "\\crumvex.exe").c_str(), FALSE));
    }
    StartOptions options() {
        StartOptions start;
        start.runDirectory = runDirectory;
        start.programFile = runDirectory + "\\crumvex.exe";
        start.copyProgram = false;
        return start;
    }
    // The user's folder of the skin files, "...\Crumvex\Skin-<hash>"; empty when there is none.
    std::string usersFolder() {
        const auto found = namesIn(localAppData + "\\Crumvex", "Skin-*");
        return found.empty() ? std::string{} : localAppData + "\\Crumvex\\" + found.front();
    }
};

TEST_F(SkinPlaces, AnUnwritableRunDirectorySendsTheSkinFilesToTheUsersFolderUntilTheEnd) {
    for (const bool besideForeignLibrary : {false, true}) {
        SCOPED_TRACE(besideForeignLibrary ? "beside a foreign Skin.dll" : "alone");
        prepare(besideForeignLibrary ? "foreign" : "alone");
        const std::string planted = runDirectory + "\\Skin.dll";
        if (besideForeignLibrary) {
            ASSERT_TRUE(
                CopyFileA(probeFile("marking_library.dll").c_str(), planted.c_str(), FALSE));
        }
        const LocalAppDataIn local(localAppData);
        const UnwritableFolder locked(runDirectory);
        RunningProgram program(options());
        const HWND window = program.mainWindow();
        ASSERT_TRUE(window);

        const std::string folder = usersFolder();
        ASSERT_FALSE(folder.empty()) << "no skin folder in " << localAppData;
        EXPECT_EQ(readFileBytes(folder + "\\TalvoSkin"), readFileBytes(builtSkinFile()));
        EXPECT_EQ(readFileBytes(folder + "\\Skin.dll"), readFileBytes(builtSkinLibrary()));
        for (const char* name : {"\\TalvoSkin", "\\Skin.dll"}) {
            EXPECT_TRUE(GetFileAttributesA((folder + name).c_str()) & FILE_ATTRIBUTE_HIDDEN);
        }
        // Nothing of the run directory is loaded but the program itself (the planted library
        // cannot leave its mark there: the folder is unwritable).
        const auto modules = loadedModules(program.process());
        ASSERT_FALSE(modules.empty());
        const std::string inRunDirectory = lowered(runDirectory + "\\");
        for (const std::string& module : modules) {
            if (module.starts_with(inRunDirectory)) {
                EXPECT_EQ(module, inRunDirectory + "crumvex.exe") << "a foreign library ran";
            }
        }
        EXPECT_NE(std::find(modules.begin(), modules.end(), lowered(folder + "\\Skin.dll")),
                  modules.end())
            << "the skin library comes from the user's folder";
        EXPECT_TRUE(skinned(window)) << "the window wears the skin";

        PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(program.waitForExit(), 0);
        EXPECT_FALSE(exists(folder + "\\TalvoSkin"));
        EXPECT_FALSE(exists(folder + "\\Skin.dll"));
        EXPECT_FALSE(exists(folder)) << "the user's folder goes with its files";
        EXPECT_FALSE(exists(runDirectory + "\\TalvoSkin"));
        if (besideForeignLibrary) {
            EXPECT_EQ(readFileBytes(planted), readFileBytes(probeFile("marking_library.dll")));
        }
    }
}

TEST_F(SkinPlaces, WithTheUsersFolderUnwritableTooTheFatalErrorNamesBothFolders) {
    prepare("both");
    const LocalAppDataIn local(localAppData);
    const UnwritableFolder lockedRun(runDirectory);
    const UnwritableFolder lockedLocal(localAppData);
    RunningProgram program(options());
    const auto box = waitForMessageBox(program.processId(), "运行时错误");
    ASSERT_TRUE(box) << "no error box";
    EXPECT_NE(box->text.find(runDirectory + "\r\n"), std::string::npos) << box->text;
    EXPECT_NE(box->text.find(localAppData + "\\Crumvex\\Skin-"), std::string::npos) << box->text;
    EXPECT_NE(box->text.find("无法写入"), std::string::npos) << box->text;
    for (HWND window : topLevelWindows(program.processId(), "CrumvexWindow")) {
        EXPECT_FALSE(IsWindowVisible(window)) << "no window of the program is visible";
    }
    pressMessageBoxButton(box->window, IDOK);
    EXPECT_EQ(program.waitForExit(), -1);
}

// Each start is killed at another moment of its first write: some before it, some inside it,
// some after. Whatever the moment, the next start leaves no temporary file and wears the skin.
TEST_F(SkinPlaces, StartsKilledDuringTheFirstWriteLeaveNothingTheNextStartDoesNotMend) {
    prepare("killed");
    const std::string skinFile = runDirectory + "\\TalvoSkin";
    const std::string library = runDirectory + "\\Skin.dll";
    int leftTemporaries = 0;
    for (int round = 0; round < 20; ++round) {
        for (const std::string& path : {skinFile, library}) {
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());  // so that every start is a first one
        }
        RunningProgram program(options());
        if (round % 2 == 0) {
            Sleep(DWORD(round * 40));  // from the start of the process on
        } else {
            // Just as the first of the two files has appeared, or the writing has begun.
            const ULONGLONG deadline = GetTickCount64() + 20000;
            while (!exists(skinFile) && namesIn(runDirectory, "~*.tmp").empty() &&
                   program.running() && GetTickCount64() < deadline) {
                Sleep(0);
            }
            Sleep(DWORD(round % 5));
        }
        TerminateProcess(program.process(), 1);
        WaitForSingleObject(program.process(), 10000);
        leftTemporaries += namesIn(runDirectory, "~*.tmp").empty() ? 0 : 1;
    }
    // What an interrupted write leaves for certain, whatever the timing above gave.
    writeFileBytes(runDirectory + "\\~4242-17.tmp", "MZ, cut short");
    RecordProperty("killsThatLeftATemporaryFile", leftTemporaries);

    RunningProgram program(options());
    const HWND window = program.mainWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(namesIn(runDirectory, "~*.tmp").empty());
    EXPECT_EQ(readFileBytes(skinFile), readFileBytes(builtSkinFile()));
    EXPECT_EQ(readFileBytes(library), readFileBytes(builtSkinLibrary()));
    EXPECT_TRUE(skinned(window)) << "the window wears the skin";
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
}  // namespace crumvex::e2e
