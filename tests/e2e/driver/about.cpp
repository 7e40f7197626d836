#include "about.h"

#include "suite.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {

namespace {

std::string presenceFile(const char* name) {
    return suiteVariable("CRUMVEX_E2E_PRESENCE") + "\\" + name;
}

}  // namespace

HWND findAboutWindow(RunningProgram& program) {
    const auto found = findTopLevelWindow(program.processId(), "CrumvexWindow", aboutCaption);
    return found && IsWindowVisible(*found) ? *found : nullptr;
}

HWND openAboutWindow(RunningProgram& program) {
    chooseTrayMenuItem(program, aboutEntry);
    HWND about = nullptr;
    waitUntil([&] { return (about = findAboutWindow(program)) != nullptr; });
    return about;
}

void answerWith(const std::string& mode, const std::string& status, const std::string& contentType,
                const std::string& body) {
    writeFileBytes(presenceFile("status"), status);
    writeFileBytes(presenceFile("content-type"), contentType);
    writeFileBytes(presenceFile("body"), body);
    writeFileBytes(presenceFile("mode"), mode);
}

void answerWithPicture(const std::string& picture, const std::string& contentType) {
    answerWith("normal", "200 OK", contentType, readFileBytes(pictureFile(picture)));
}

std::vector<std::string> presenceRequests() {
    const std::string log = readFileBytes(presenceFile("requests.log"));
    const std::string separator = "-- end of request --\n";
    std::vector<std::string> requests;
    for (std::size_t at = 0, end; (end = log.find(separator, at)) != std::string::npos;
         at = end + separator.size()) {
        requests.push_back(log.substr(at, end - at));
    }
    return requests;
}

std::string pictureFile(const std::string& name) {
    return suiteVariable("CRUMVEX_E2E_SOURCE") + "\\tests\\e2e\\pictures\\" + name;
}

}  // namespace crumvex::e2e
