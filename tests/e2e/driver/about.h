#pragma once
// The About window and the presence server that answers its status-picture request.

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "program.h"
#include "screenshot.h"

namespace crumvex::e2e {

inline constexpr const char* aboutCaption = "关于.";

// Chooses "关于" in the tray menu and waits for the About window to show.
HWND openAboutWindow(RunningProgram& program);
HWND findAboutWindow(RunningProgram& program);

// How the presence server answers the next requests.
void answerWith(const std::string& mode, const std::string& status = "200 OK",
                const std::string& contentType = "image/gif", const std::string& body = {});
void answerWithPicture(const std::string& pictureFile, const std::string& contentType);
// The pause of the late and stalled answers, in seconds ("1.5").
void setPresencePause(const std::string& seconds);
// While held, a slow answer goes on whatever the server is told to answer the next requests.
void holdSlowAnswers(bool held);
// Every request the presence server has received, each as it came (head and body).
std::vector<std::string> presenceRequests();

// A connection of the presence server as its record tells: the mode it was answered in, and
// whether it is over and who closed it first.
struct PresenceConnection {
    std::string mode;
    bool closed = false;
    bool closedByClient = false;
};
// Every connection, by the number of its request (the first is 1).
std::map<std::size_t, PresenceConnection> presenceConnections();

// A picture of the test's own folder tests/e2e/pictures.
std::string pictureFile(const std::string& name);

}  // namespace crumvex::e2e
