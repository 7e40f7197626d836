#pragma once
// The program under test, started as a user would start it: from a copy of its file in a run
// directory of its own.

#include <windows.h>

#include "common/win32_handles.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wait.h"

namespace crumvex::e2e {

struct StartOptions {
    std::string programFile;   // default: the built crumvex.exe
    std::string runDirectory;  // default: a fresh folder of the running test
    bool copyProgram = true;   // copy the program file into the run directory first
    std::string arguments;     // the command line after the program's name
    // Environment variables changed for the program; TEMP and TMP default to a fresh folder.
    std::map<std::string, std::string> environment;
    // For names the driver's GBK cannot write: the run directory and environment values as wide
    // texts, taken instead of the ones above when given.
    std::wstring wideRunDirectory;
    std::map<std::string, std::wstring> wideEnvironment;
};

// Has the suite runner start the program (a Windows path in the suite's folder) from Linux in the
// locale (such as zh_TW.UTF-8), with the arguments, and returns once it has been started: Wine
// takes a process's code page from the locale it starts in, which a Windows process cannot give
// the processes it starts.
void startFromLinux(const std::string& locale, const std::wstring& program,
                    const std::vector<std::string>& arguments = {});

class RunningProgram {
  public:
    explicit RunningProgram(StartOptions options = {});
    ~RunningProgram();  // a program still running is ended
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    DWORD processId() const { return processId_; }
    HANDLE process() const { return process_.get(); }
    // GetTickCount64 just before the process was created.
    ULONGLONG startedAt() const { return startedAt_; }
    const std::string& runDirectory() const { return runDirectory_; }
    const std::wstring& wideRunDirectory() const { return wideRunDirectory_; }
    const std::string& programPath() const { return programFile_; }
    const std::string& temporaryDirectory() const { return temporaryDirectory_; }

    // The main window once it is visible; null if it does not show in time.
    HWND mainWindow(int timeoutMilliseconds = defaultTimeout);
    // A control of the main window by its id.
    HWND control(int controlId);
    // The exit code, once the process has ended in time.
    std::optional<int> waitForExit(int timeoutMilliseconds = defaultTimeout);
    bool running() const;

  private:
    std::string runDirectory_;
    std::wstring wideRunDirectory_;
    std::string programFile_;
    std::string temporaryDirectory_;
    UniqueHandle process_;
    DWORD processId_ = 0;
    ULONGLONG startedAt_ = 0;
    HWND mainWindow_ = nullptr;
};

}  // namespace crumvex::e2e
