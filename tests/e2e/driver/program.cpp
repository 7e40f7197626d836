#include "program.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {

namespace {

constexpr const char* mainCaption = "CrumvexV2.0";

// The driver's environment with the changes applied, as a CreateProcess environment block.
std::vector<char> environmentBlock(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> variables;
    const char* block = GetEnvironmentStringsA();
    for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) {
        const std::string text = entry;
        const auto equals = text.find('=', 1);
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    FreeEnvironmentStringsA(const_cast<char*>(block));
    for (const auto& [name, value] : changes) {
        variables[name] = value;
    }
    std::vector<char> result;
    for (const auto& [name, value] : variables) {
        const std::string entry = name + "=" + value;
        result.insert(result.end(), entry.begin(), entry.end());
        result.push_back('\0');
    }
    result.push_back('\0');
    return result;
}

}  // namespace

RunningProgram::RunningProgram(StartOptions options) {
    const std::string source = options.programFile.empty() ? programFile() : options.programFile;
    runDirectory_ =
        options.runDirectory.empty() ? freshTestFolder("program") : options.runDirectory;
    createFolder(runDirectory_);
    std::string file = source;
    if (options.copyProgram) {
        // Joined as texts: a run directory may hold GBK names.
        file = runDirectory_ + source.substr(source.rfind('\\'));
        CopyFileA(source.c_str(), file.c_str(), FALSE);
    }
    programFile_ = file;
    temporaryDirectory_ = freshTestFolder("temp");
    auto environment = options.environment;
    environment.try_emplace("TEMP", temporaryDirectory_);
    environment.try_emplace("TMP", temporaryDirectory_);
    std::vector<char> block = environmentBlock(environment);

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION created{};
    std::string commandLine = "\"" + file + "\" " + options.arguments;
    // Started from another folder, as a user double-clicking it would be: the program makes
    // its run directory current itself.
    const ULONGLONG creating = GetTickCount64();
    if (CreateProcessA(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, block.data(),
                       suiteFolder().c_str(), &startup, &created)) {
        CloseHandle(created.hThread);  // only the process is waited on
        process_.reset(created.hProcess);
        startedAt_ = creating;
        processId_ = created.dwProcessId;
    } else {
        ADD_FAILURE() << "could not start " << file << ": error " << GetLastError();
    }
}

RunningProgram::~RunningProgram() {
    if (running()) {
        TerminateProcess(process_.get(), 99);
        WaitForSingleObject(process_.get(), 5000);
    }
}

bool RunningProgram::running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

HWND RunningProgram::mainWindow(int timeoutMilliseconds) {
    if (mainWindow_ && IsWindow(mainWindow_)) {
        return mainWindow_;
    }
    waitUntil(
        [this] {
            const auto found = findTopLevelWindow(processId_, "CrumvexWindow", mainCaption);
            mainWindow_ = found && IsWindowVisible(*found) ? *found : nullptr;
            return mainWindow_ != nullptr || !running();
        },
        timeoutMilliseconds);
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
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return int(code);
}

}  // namespace crumvex::e2e
