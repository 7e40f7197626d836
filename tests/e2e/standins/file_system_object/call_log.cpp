/*
 * Appends one UTF-8 line per call to the log file named by the environment. The file is opened and
 * closed for each line, so a test reading it while the program runs sees each finished call.
 */
#include "call_log.h"

#include <windows.h>

#include <string>

#include "environment.h"
#include "common/win32_handles.h"
#include "utf8.h"

namespace fso_standin {

void logCall(std::wstring_view member, std::wstring_view path, std::wstring_view outcome) {
    const auto logPath = environmentVariable(callLogVariable);
    if (!logPath) {
        return;
    }
    std::wstring line;
    line.append(member).append(L" ").append(path).append(L" ").append(outcome).append(L"\n");
    const std::string bytes = utf8(line);

    // FILE_APPEND_DATA alone makes every write land at the end, even with several writers.
    const crumvex::UniqueFile file(CreateFileW(
        logPath->c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        return;
    }
    DWORD written = 0;
    // The whole line goes out in one write. Its result is not checked, so logging never changes a
    // call's outcome.
    WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

}  // namespace fso_standin
