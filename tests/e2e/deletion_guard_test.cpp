// The guard before every deletion, through the real program: a path from the registry or typed
// into a box that names no folder, or one that the user or the system cannot do without, never
// reaches the file-system component. The other boxes go on working, and a legitimate folder
// deep on a file server's share is still deleted.

#include <gtest/gtest.h>

#include <algorithm>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "registry.h"
#include "suite.h"
#include "wait.h"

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

    // The folders the component was asked for.
    std::vector<std::string> foldersAskedFor() {
        std::vector<std::string> folders;
        for (const std::string& line : logLines(callLog)) {
            if (line.starts_with("GetFolder ")) {
                const std::string rest = line.substr(10);
                folders.push_back(rest.substr(0, rest.rfind(' ')));
            }
        }
        return folders;
    }

    // Lets the service run until the cache folder, made anew, was deleted twice more: the other
    // slots have had their cycles by then.
    void letCyclesRun() {
        for (int round = 0; round < 2; ++round) {
            makeTree(cache);
            ASSERT_TRUE(waitUntil([&] { return !exists(cache); }));
        }
    }

    // Every folder the component was asked for is the cache folder or the temporary directory.
    void expectOnlyTheHarmlessFolders(RunningProgram& program) {
        for (const std::string& folder : foldersAskedFor()) {
            EXPECT_TRUE(folder == cache || folder == program.temporaryDirectory()) << folder;
        }
        EXPECT_TRUE(waitUntil([&] { return !exists(program.temporaryDirectory()); }))
            << "the temporary-directory slot still works";
    }
};

TEST_F(DeletionGuard, NoProtectedFolderReachesTheComponentFromTheRegistryOrTyped) {
    const std::string links = suiteFolder() + "\\links";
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

TEST_F(DeletionGuard, AFolderDeepOnAFileServersShareIsStillDeleted) {
    const std::string onShare = "\\\\fileserver\\users\\me\\Cookies";
    makeTree(suiteFolder() + "\\share\\me\\Cookies");
    setShellFolderText("Cookies", onShare);
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    typeInterval(program, "100");
    startService(program, false);
    EXPECT_TRUE(waitUntil([&] { return !exists(onShare); }));
    EXPECT_TRUE(exists("\\\\fileserver\\users\\me")) << "only the folder itself goes";
    EXPECT_TRUE(exists(suiteFolder() + "\\share\\me"));
}

}  // namespace
}  // namespace crumvex::e2e
