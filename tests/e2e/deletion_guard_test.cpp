// The guard before every cleaning, through the real program: a path from the registry, from TEMP
// or typed into a box that names no folder, or one that the user or the system cannot do
// without, under any name, never reaches the file-system component, nor does anything behind a
// link inside a folder being cleaned. The other boxes go on working, and a legitimate folder deep
// on a file server's share is still emptied.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "registry.h"
#include "suite.h"
#include "wait.h"
#include "wide_files.h"

namespace crumvex::e2e {
namespace {

std::string expandedForProgram(const std::string& text) {
    char buffer[4096] = {};
    ExpandEnvironmentStringsA(text.c_str(), buffer, sizeof(buffer));
    return buffer;
}

class DeletionGuard : public testing::Test {
  protected:
    std::string callLog = suiteVariable("CRUMVEX_TEST_FSO_LOG");
    std::string cache = freshTestFolder("Cache");
    std::string runDirectory = freshTestFolder("program");

    void SetUp() override {
        removeShellFoldersKey();
        setShellFolderText("Cache", cache);
        DeleteFileA(callLog.c_str());
    }

    // The folders and files the component was asked for.
    std::vector<std::string> entriesAskedFor() {
        std::vector<std::string> entries;
        for (const std::string& line : logLines(callLog)) {
            for (const std::string call : {"GetFolder ", "GetFile "}) {
                if (line.starts_with(call)) {
                    const std::string rest = line.substr(call.size());
                    entries.push_back(rest.substr(0, rest.rfind(' ')));
                }
            }
        }
        return entries;
    }

    // Lets the service run until the cache folder, made anew, was deleted twice more: the other
    // slots have had their cycles by then.
    void letCyclesRun() {
        for (int round = 0; round < 2; ++round) {
            makeTree(cache);
            ASSERT_TRUE(waitUntil([&] { return emptied(cache); }));
        }
    }

    // Every entry the component was asked for lies in the cache folder or the temporary
    // directory.
    void expectOnlyTheHarmlessFolders(RunningProgram& program) {
        for (const std::string& entry : entriesAskedFor()) {
            EXPECT_TRUE(entry.starts_with(cache + "\\") ||
                        entry.starts_with(program.temporaryDirectory() + "\\"))
                << entry;
        }
        EXPECT_TRUE(waitUntil([&] { return emptied(program.temporaryDirectory()); }))
            << "the temporary-directory slot still works";
    }
};

TEST_F(DeletionGuard, NoProtectedFolderReachesTheComponentFromTheRegistryOrTyped) {
    const std::string links = suiteFolder() + "\\links";
    // Another user's profile, with something in it to lose.
    makeTree("C:\\users\\other");
    const char* const stored[] = {
        "C:\\",
        "C:",
        "..",
        "%USERPROFILE%",
        "%USERPROFILE%\\Desktop",
        "%APPDATA%",
        "%SystemRoot%",
        "%SystemRoot%\\Temp",
        "%ProgramFiles%",
        "%USERPROFILE%\\Favorites",
        "%USERPROFILE%\\Saved Games",
        "%USERPROFILE%\\AppData\\LocalLow",
        "%APPDATA%\\Microsoft",
        "C:\\ProgramData\\Microsoft",
        "C:\\users\\Public",
        "C:\\users\\Public\\Documents",
        "C:\\users\\other",
        "RUN_DIRECTORY",
        "LINK_TO_PROFILE",
        "\\\\fileserver\\users",
    };
    for (const char* value : stored) {
        SCOPED_TRACE(value);
        std::string path = value;
        if (path == "RUN_DIRECTORY") {
            path = runDirectory;
        } else if (path == "LINK_TO_PROFILE") {
            path = links + "\\profile";  // stands for the profile, as a junction would
        }
        setShellFolderValue("Cookies", REG_EXPAND_SZ, path + std::string(1, '\0'));
        DeleteFileA(callLog.c_str());
        StartOptions options;
        options.runDirectory = runDirectory;
        RunningProgram program(options);
        ASSERT_TRUE(program.mainWindow());
        typeInterval(program, "100");
        startService(program, false);
        letCyclesRun();
        expectOnlyTheHarmlessFolders(program);

        // The same folder typed into the box, as the user would write it.
        DeleteFileA(callLog.c_str());
        typePath(program, ids::cookiesPathBox.value, expandedForProgram(path.c_str()));
        letCyclesRun();
        expectOnlyTheHarmlessFolders(program);
        EXPECT_TRUE(exists(runDirectory + "\\crumvex.exe"));
    }
}

TEST_F(DeletionGuard, NoProtectedFolderReachesTheComponentFromTemp) {
    for (const char* value : {"%USERPROFILE%", "%USERPROFILE%\\Documents", "%PUBLIC%",
                              "C:\\users\\Public", "%ProgramData%"}) {
        SCOPED_TRACE(value);
        DeleteFileA(callLog.c_str());
        StartOptions options;
        options.environment["TEMP"] = options.environment["TMP"] = expandedForProgram(value);
        RunningProgram program(options);
        ASSERT_TRUE(program.mainWindow());
        typeInterval(program, "100");
        startService(program, false);
        letCyclesRun();
        for (const std::string& entry : entriesAskedFor()) {
            EXPECT_TRUE(entry.starts_with(cache + "\\")) << entry;
        }
    }
}

// A drive letter made while the service runs, for the folder of profiles: the profile and its
// folders under the new letter are known from the next cycle on, as the same folders.
TEST_F(DeletionGuard, ADriveMadeWhileTheServiceRunsLetsNoProfileThrough) {
    const std::string user = expandedForProgram("%USERNAME%");
    const std::string drive = suiteVariable("CRUMVEX_E2E_WINEPREFIX") + "/dosdevices/e:";
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "100");
    startService(program, false);
    letCyclesRun();  // the protected folders have been found without the drive
    makeUnixLink(drive, unixPath("C:\\users"));
    DeleteFileA(callLog.c_str());
    typePath(program, ids::cookiesPathBox.value, "E:\\" + user);
    typePath(program, ids::tempPathBox.value, "E:\\" + user + "\\AppData");
    letCyclesRun();
    makeUnixLink(drive, "");
    for (const std::string& entry : entriesAskedFor()) {
        EXPECT_TRUE(entry.starts_with(cache + "\\")) << entry;
    }
}

// Documents moved to a new folder while the service runs, the shell announcing it: the new
// folder is protected from the next cycle on.
TEST_F(DeletionGuard, DocumentsMovedWhileTheServiceRunsAreProtectedFromTheNextCycle) {
    const std::string documents = freshTestFolder("Documents");
    const std::string moved = freshTestFolder("Documents moved");
    setShellFolderText("Personal", documents);
    makeTree(moved);
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "100");
    startService(program, false);
    letCyclesRun();
    setShellFolderText("Personal", moved);
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>("ShellFolders"), SMTO_ABORTIFHUNG, 5000, &answer);
    DeleteFileA(callLog.c_str());
    typePath(program, ids::cookiesPathBox.value, moved);
    letCyclesRun();
    EXPECT_TRUE(exists(moved + "\\index.dat"));
    for (const std::string& entry : entriesAskedFor()) {
        EXPECT_TRUE(entry.starts_with(cache + "\\") ||
                    entry.starts_with(program.temporaryDirectory() + "\\"))
            << entry;
    }
}

// Links inside the temporary directory to the user's documents and to a folder of another
// drive. Wine shows a Unix link as a plain folder and cannot remove it as a link: the link is
// left where it is, and so is everything behind it, while the rest of the folder goes and the
// folder itself stays.
TEST_F(DeletionGuard, NothingBehindALinkInsideAFolderBeingCleanedIsTouched) {
    const std::string documents = freshTestFolder("Documents");
    const std::string otherDrive = freshTestFolder("other drive");
    makeTree(documents);
    makeTree(otherDrive + "\\data");
    setShellFolderText("Personal", documents);
    makeUnixLink(suiteVariable("CRUMVEX_E2E_WINEPREFIX") + "/dosdevices/f:", unixPath(otherDrive));
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    const std::string temp = program.temporaryDirectory();
    makeTree(temp);
    makeUnixLink(unixPath(temp) + "/documents", unixPath(documents));
    makeUnixLink(unixPath(temp + "\\sub") + "/on other drive", unixPath(otherDrive + "\\data"));
    typeInterval(program, "100");
    startService(program, false);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(waitUntil([&] { return !exists(temp + "\\index.dat"); }));
        makeTree(temp + "\\more");
        ASSERT_TRUE(waitUntil([&] { return !exists(temp + "\\more"); }));
        writeFileBytes(temp + "\\index.dat", "again");
    }
    for (const std::string& canary :
         {documents + "\\index.dat", documents + "\\sub\\deeper\\page.html",
          documents + "\\hidden.txt", otherDrive + "\\data\\index.dat",
          otherDrive + "\\data\\sub\\deeper\\page.html"}) {
        EXPECT_TRUE(exists(canary)) << canary;
    }
    EXPECT_TRUE(exists(temp)) << "the folder is emptied and kept";
    EXPECT_TRUE(exists(temp + "\\documents")) << "Wine cannot remove the link as a link";
    EXPECT_FALSE(exists(temp + "\\hidden.txt")) << "the rest of the folder goes";
    EXPECT_FALSE(exists(temp + "\\empty"));
    for (const std::string& entry : entriesAskedFor()) {
        EXPECT_FALSE(entry.starts_with(temp + "\\documents")) << entry;
        EXPECT_FALSE(entry.starts_with(temp + "\\sub")) << "holds a link out: " << entry;
    }
}

// A folder swapped back and forth with a link to the user's documents while the service cleans
// it every 100 ms, for 20 s: whatever the moment, the folder that was checked is the folder
// cleaned, and nothing behind the link is touched. The folder is moved aside as a program would
// (which the program's hold refuses while it cleans), and the link is made in its place the Unix
// way, which nothing can refuse. The link's tree has the same names as the folder's, so an entry
// handed over by name while the link stood there would hit a canary.
TEST_F(DeletionGuard, AFolderSwappedForALinkWhileItIsCleanedLeadsNothingBehindTheLink) {
    const std::string documents = freshTestFolder("Documents");
    const std::string race = freshTestFolder("race");
    const std::string victim = race + "\\victim";
    const std::string parked = race + "\\parked";
    makeTree(documents);
    setShellFolderText("Personal", documents);
    makeTree(victim);
    setShellFolderText("Cookies", victim);
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "100");
    startService(program, false);
    const auto move = [](const std::string& from, const std::string& to) {
        // A move the program's hold refuses is tried again.
        DWORD error = 0;
        const bool moved = waitUntil([&] {
            const bool done = MoveFileExA(from.c_str(), to.c_str(), 0) != FALSE;
            error = done ? 0 : GetLastError();
            return done;
        });
        EXPECT_TRUE(moved) << from << " -> " << to << ": error " << error;
        return moved;
    };
    int swaps = 0;
    for (const ULONGLONG end = GetTickCount64() + 20000; GetTickCount64() < end; ++swaps) {
        ASSERT_TRUE(move(victim, parked));
        makeUnixLink(unixPath(race) + "/victim", unixPath(documents));
        Sleep(30);
        makeUnixLink(unixPath(race) + "/victim", "");
        ASSERT_TRUE(move(parked, victim));
        makeTree(victim);
        Sleep(30);
    }
    EXPECT_GT(swaps, 10);
    for (const std::string& canary : {documents + "\\index.dat", documents + "\\hidden.txt",
                                      documents + "\\sub\\deeper\\page.html"}) {
        EXPECT_TRUE(exists(canary)) << canary;
    }
    EXPECT_TRUE(waitUntil([&] { return emptied(victim); })) << "the folder itself is cleaned";
}

// The platform's folder of profiles moved to a folder whose name GBK cannot write, for as long
// as a test needs it: the user's profile, and every folder the platform keeps in it, lie there.
class ProfilesIn {
  public:
    explicit ProfilesIn(const std::wstring& folder) { set(folder.c_str()); }
    ~ProfilesIn() { set(L"C:\\users"); }
    ProfilesIn(const ProfilesIn&) = delete;
    ProfilesIn& operator=(const ProfilesIn&) = delete;

  private:
    static void set(const wchar_t* folder) {
        HKEY key = nullptr;
        RegOpenKeyExW(HKEY_LOCAL_MACHINE,
                      L"Software\\Microsoft\\Windows NT\\CurrentVersion\\ProfileList", 0,
                      KEY_SET_VALUE, &key);
        RegSetValueExW(key, L"ProfilesDirectory", 0, REG_EXPAND_SZ,
                       reinterpret_cast<const BYTE*>(folder),
                       DWORD((std::wcslen(folder) + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
};

// A profile named in a script GBK cannot write: its folders are cleaned as their names are
// written, and the folders the platform keeps in it stay protected as the folders they are, also
// under a drive letter that names the profile.
TEST_F(DeletionGuard, AProfileNamedInAnyScriptIsCleanedAndKeptUnderADrivesName) {
    // In the suite's folder, where the stand-in component may delete.
    const std::wstring profiles = wide(freshTestFolder("profiles")) + L"\\사용자";
    const ProfilesIn movedProfiles(profiles);
    const std::wstring profile = profiles + L"\\" + wide(expandedForProgram("%USERNAME%"));
    const std::wstring cookies = profile + L"\\AppData\\Roaming\\Microsoft\\Windows\\Cookies";
    const std::wstring cacheFolder = profile + L"\\AppData\\Local\\Microsoft\\Windows\\INetCache";
    const std::wstring temp = profile + L"\\AppData\\Local\\Temp";
    const std::wstring documents = profile + L"\\Documents";
    for (const std::wstring& folder : {cookies, cacheFolder, temp}) {
        createFoldersAt(folder);
        writeFileAt(folder + L"\\crumb.txt", "crumb");
    }
    createFoldersAt(documents + L"\\letters");
    writeFileAt(documents + L"\\letters\\to mother.txt", "keep");
    setShellFolderTextAt("Cookies", cookies);
    setShellFolderTextAt("Cache", cacheFolder);

    StartOptions options;
    options.wideEnvironment = {{"TEMP", temp}, {"TMP", temp}};
    RunningProgram program(options);
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "100");
    startService(program, false);
    EXPECT_TRUE(waitUntil([&] {
        return emptiedAt(cookies) && emptiedAt(cacheFolder) && emptiedAt(temp);
    })) << "the profile's folders are cleaned";

    // K: names the profile; Documents and the local application data under it are folders the
    // platform keeps, whatever their names. Each cycle asks for the crumb in the temporary
    // directory: under its first name it is deleted and put back; once Wine names that directory
    // under K: too, the stand-in component refuses it and it stays.
    const std::string drive = suiteVariable("CRUMVEX_E2E_WINEPREFIX") + "/dosdevices/k:";
    makeUnixLink(drive, unixPathOf(profile));
    typePath(program, ids::cookiesPathBox.value, "K:\\Documents");
    typePath(program, ids::cachePathBox.value, "K:\\AppData\\Local");
    DeleteFileA(callLog.c_str());
    const std::wstring crumb = temp + L"\\crumb.txt";
    const auto cyclesSeen = [&] {
        const auto asked = entriesAskedFor();
        return std::count_if(asked.begin(), asked.end(), [](const std::string& entry) {
            return entry.ends_with("\\crumb.txt");
        });
    };
    EXPECT_TRUE(waitUntil([&] {
        if (!existsAt(crumb)) {
            writeFileAt(crumb, "crumb");
        }
        return cyclesSeen() >= 3;
    }));
    makeUnixLink(drive, "");
    EXPECT_TRUE(existsAt(documents + L"\\letters\\to mother.txt"));
    for (const std::string& entry : entriesAskedFor()) {
        EXPECT_FALSE(entry.starts_with("K:\\Documents") ||
                     (entry.starts_with("K:\\AppData\\Local\\") &&
                      !entry.starts_with("K:\\AppData\\Local\\Temp\\")))
            << entry;
    }
}

TEST_F(DeletionGuard, AFolderDeepOnAFileServersShareIsStillEmptied) {
    const std::string onShare = "\\\\fileserver\\users\\me\\Cookies";
    makeTree(suiteFolder() + "\\share\\me\\Cookies");
    setShellFolderText("Cookies", onShare);
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "100");
    startService(program, false);
    EXPECT_TRUE(waitUntil([&] { return emptied(onShare); })) << "emptied and kept";
    EXPECT_TRUE(exists(suiteFolder() + "\\share\\me"));
}

}  // namespace
}  // namespace crumvex::e2e
