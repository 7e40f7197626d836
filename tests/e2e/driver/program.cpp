/*
 * Starts and watches the program under test. RunningProgram's constructor prepares a run directory
 * and copies the program file into it unless told not to. It then builds an environment block with
 * fresh TEMP and TMP folders and creates the process. The other methods look for the main window,
 * its controls and the exit code through the kept process handle. startFromLinux instead hands a
 * start request to the suite's runner through a request folder.
 */
#include "program.h"

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "suite.h"
#include "ui.h"
#include "wait.h"
#include "wide_files.h"

namespace crumvex::e2e {

namespace {

constexpr const char* mainCaption = "CrumvexV2.0";

// The driver's environment with the changes applied, as a CreateProcess environment block.
std::vector<wchar_t> environmentBlock(const std::map<std::string, std::string>& changes,
                                      const std::map<std::string, std::wstring>& wideChanges) {
    std::map<std::wstring, std::wstring> variables;
    const wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
        const std::wstring text = entry;
        // The search starts after the first character because entries such as the per-drive "=C:"
        // variables begin with "="; entries with no "=" are dropped.
        const auto equals = text.find(L'=', 1);
        if (equals != std::wstring::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    FreeEnvironmentStringsW(const_cast<wchar_t*>(block));
    // Changes replace inherited values of the same name, and wide changes come last, so they win
    // over narrow ones.
    for (const auto& [name, value] : changes) {
        variables[wide(name)] = wide(value);
    }
    for (const auto& [name, value] : wideChanges) {
        variables[wide(name)] = value;
    }
    std::vector<wchar_t> result;
    for (const auto& [name, value] : variables) {
        const std::wstring entry = name + L"=" + value;
        result.insert(result.end(), entry.begin(), entry.end());
        result.push_back(L'\0');
    }
    // A second terminating null closes the block, as CreateProcess expects.
    result.push_back(L'\0');
    return result;
}

}  // namespace

void startFromLinux(const std::string& locale, const std::wstring& program,
                    const std::vector<std::string>& arguments) {
    static int requests = 0;
    const std::string name =
        suiteVariable("CRUMVEX_E2E_START_REQUESTS") + "\\" + std::to_string(++requests);
    // The request holds one value per line: the locale, the Unix path of the program, then each
    // argument.
    std::string request = locale + "\n" + unixPathOf(program) + "\n";
    for (const std::string& argument : arguments) {
        request += argument + "\n";
    }
    writeFileBytes(name + ".tmp", request);
    // The request is renamed only once complete and is numbered by the counter, so each call waits
    // for its own ".done" file.
    MoveFileExA((name + ".tmp").c_str(), (name + ".start").c_str(), MOVEFILE_REPLACE_EXISTING);
    ASSERT_TRUE(waitUntil([&] { return exists(name + ".done"); }))
        << "the suite's runner did not start the program";
}

RunningProgram::RunningProgram(StartOptions options) {
    const std::string source = options.programFile.empty() ? programFile() : options.programFile;
    runDirectory_ =
        options.runDirectory.empty() ? freshTestFolder("program") : options.runDirectory;
    wideRunDirectory_ =
        options.wideRunDirectory.empty() ? wide(runDirectory_) : options.wideRunDirectory;
    createFoldersAt(wideRunDirectory_);
    std::wstring file = wide(source);
    if (options.copyProgram) {
        // rfind keeps the backslash, e.g. "C:\build\crumvex.exe" becomes the run directory plus
        // "\crumvex.exe".
        file = wideRunDirectory_ + file.substr(file.rfind(L'\\'));
        CopyFileW(wide(source).c_str(), file.c_str(), FALSE);
    }
    // programPath() names the copy when one is made, otherwise the source file itself.
    programFile_ = options.copyProgram ? runDirectory_ + source.substr(source.rfind('\\')) : source;
    temporaryDirectory_ = freshTestFolder("temp");
    auto environment = options.environment;
    // try_emplace leaves a TEMP or TMP given by the caller in place.
    environment.try_emplace("TEMP", temporaryDirectory_);
    environment.try_emplace("TMP", temporaryDirectory_);
    std::vector<wchar_t> block = environmentBlock(environment, options.wideEnvironment);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION created{};
    std::wstring commandLine = L"\"" + file + L"\" " + wide(options.arguments);
    // Started from another folder, as a user double-clicking it would be: the program makes
    // its run directory current itself.
    const ULONGLONG creating = GetTickCount64();
    if (CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_UNICODE_ENVIRONMENT, block.data(), wide(suiteFolder()).c_str(),
                       &startup, &created)) {
        CloseHandle(created.hThread);  // only the process is waited on
        process_.reset(created.hProcess);
        startedAt_ = creating;
        processId_ = created.dwProcessId;
    } else {
        // A failed start is only recorded: the handle stays empty and processId_ stays 0, so
        // running() is false.
        ADD_FAILURE() << "could not start " << utf8(file) << ": error " << GetLastError();
    }
}

RunningProgram::~RunningProgram() {
    if (running()) {
        // Ends the program with exit code 99 and waits up to 5 seconds for it to go.
        TerminateProcess(process_.get(), 99);
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool RunningProgram::running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

HWND RunningProgram::mainWindow(int timeoutMilliseconds) {
    // The cached handle is reused while the window exists, without checking again that it is
    // visible.
    if (mainWindow_ && IsWindow(mainWindow_)) {
        return mainWindow_;
    }
    waitUntil(
        [this] {
            const auto found = findTopLevelWindow(processId_, "CrumvexWindow", mainCaption);
            mainWindow_ = found && IsWindowVisible(*found) ? *found : nullptr;
            // Stops waiting early once the process has ended.
            return mainWindow_ != nullptr || !running();
        },
        timeoutMilliseconds);
    // No failure is reported when the process was never started, since the constructor already
    // reported it.
    if (!mainWindow_ && process_) {
        DWORD code = 0;
        GetExitCodeProcess(process_.get(), &code);
        ADD_FAILURE() << "no main window: the process " << (running() ? "still runs" : "ended")
                      << " (exit code " << code << ")";
    }
    return mainWindow_;
}

HWND RunningProgram::control(int controlId) {
    return findControl(mainWindow(), controlId);
}

std::optional<int> RunningProgram::waitForExit(int timeoutMilliseconds) {
    if (!process_ ||
        WaitForSingleObject(process_.get(), DWORD(timeoutMilliseconds)) != WAIT_OBJECT_0) {
        // Both a timeout and a missing process give nothing.
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return int(code);
}

}  // namespace crumvex::e2e
