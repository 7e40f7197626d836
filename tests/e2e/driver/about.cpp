/*
 * Lets tests open the About window and steer the presence server that it contacts. Answers are set
 * by writing small files into the folder named by CRUMVEX_E2E_PRESENCE. What the server did is
 * read back from the connections and requests logs it keeps in that same folder.
 */
#include "about.h"

#include <sstream>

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
    // A window that exists but is hidden counts as not found, so both cases give null.
    return found && IsWindowVisible(*found) ? *found : nullptr;
}

HWND openAboutWindow(RunningProgram& program) {
    chooseTrayMenuItem(program, aboutEntry);
    HWND about = nullptr;
    // The result of waitUntil is not checked: on timeout the caller gets the null handle.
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

void setPresencePause(const std::string& seconds) {
    writeFileBytes(presenceFile("pause"), seconds);
}

void holdSlowAnswers(bool held) {
    if (held) {
        // The hold is an empty marker file whose presence alone is the state, so releasing it
        // deletes the file.
        writeFileBytes(presenceFile("hold"), "");
    } else {
        DeleteFileA(presenceFile("hold").c_str());
    }
}

std::map<std::size_t, PresenceConnection> presenceConnections() {
    std::string log = readFileBytes(presenceFile("connections.log"));
    // Cuts any text after the last newline, e.g. "3 open normal\n4 op" becomes "3 open normal\n";
    // with no newline at all the whole log is dropped.
    log.erase(log.find_last_of('\n') == std::string::npos ? 0 : log.find_last_of('\n') + 1);
    std::map<std::size_t, PresenceConnection> connections;
    std::istringstream records(log);  // whole lines only: the server may be writing one
    std::size_t number = 0;
    std::string event;
    while (records >> number && std::getline(records, event)) {
        PresenceConnection& connection = connections[number];
        // getline keeps the space after the number, so " open normal" gives mode "normal". Any
        // other event marks the connection closed, and only the exact text " closed by client"
        // sets closedByClient.
        if (event.starts_with(" open ")) {
            connection.mode = event.substr(6);
        } else {
            connection.closed = true;
            connection.closedByClient = event == " closed by client";
        }
    }
    return connections;
}

std::vector<std::string> presenceRequests() {
    const std::string log = readFileBytes(presenceFile("requests.log"));
    const std::string separator = "-- end of request --\n";
    std::vector<std::string> requests;
    // A request whose separator has not been written yet is left out, as is any text after the
    // last separator.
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
