// The bounds a user meets: how long the About window takes to show against a silent server and
// against the hostile pictures (the read and the decoding are bounded each), and how long
// 16 MiB takes to enter the interval box by each way there is. Each measured several times in
// a run; rows of min / median / max.

#include <gtest/gtest.h>

#include "about.h"
#include "ids/main_window.h"
#include "main_window.h"
#include "measurements.h"
#include "suite.h"
#include "text_entry.h"
#include "tray.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

constexpr int repeats = 3;

TEST(Bounds, AboutShownAgainstSilentServersAndHostilePictures) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    struct Case {
        const char* what;
        const char* mode;
        const char* file;  // of the hostile pictures; none: the usual picture
        const char* contentType;
    };
    const Case cases[] = {
        {"a silent server", "hang", nullptr, "image/gif"},
        {"a head one byte a second", "trickle-head", nullptr, "image/gif"},
        {"gif-clear-codes.gif", "normal", "gif-clear-codes.gif", "image/gif"},
        {"gif-huge-frames.gif", "normal", "gif-huge-frames.gif", "image/gif"},
        {"gif-empty-frames.gif", "normal", "gif-empty-frames.gif", "image/gif"},
        {"gif-pixel-frames.gif", "normal", "gif-pixel-frames.gif", "image/gif"},
        {"jpeg-many-scans.jpg", "normal", "jpeg-many-scans.jpg", "image/jpeg"},
    };
    for (const Case& c : cases) {
        const std::string body = c.file ? readFileBytes(suiteVariable("CRUMVEX_E2E_BUILD") +
                                                        "\\tests\\e2e\\hostile-pictures\\" + c.file)
                                        : readFileBytes(pictureFile("online.gif"));
        ASSERT_FALSE(body.empty()) << c.what;
        std::vector<double> shown;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            answerWith(c.mode, "200 OK", c.contentType, body);
            // From the pick itself: the menu's own opening is the driver's, not the program's.
            notifyTrayIcon(program.mainWindow(), WM_RBUTTONUP);
            const auto menu = waitForPopUpMenu(program.processId());
            ASSERT_TRUE(menu) << c.what;
            const ULONGLONG asked = GetTickCount64();
            chooseMenuItem(*menu, aboutEntry);
            HWND about = nullptr;
            ASSERT_TRUE(
                waitUntil([&] { return (about = findAboutWindow(program)) != nullptr; }, 20000))
                << c.what;
            shown.push_back(double(GetTickCount64() - asked));
            answerWith("normal");
            PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
            ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
        }
        // The read's bound, the decoding's own, and a quarter of a second to show the window.
        recordRow(std::string("About shown after the menu pick: ") + c.what, "<= 5250",
                  spreadOf(shown), shown.size(), "ms");
    }
}

// Pastes of 16 MiB; a text another program sends with its message of 64 KiB, as Wine carries no
// more between processes (a megabyte ends the receiving program, the bare floor program too).
TEST(Bounds, LongTextsIntoTheIntervalBox) {
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    const HWND box = program.control(ids::intervalBox.value);
    const std::string pasted(16 << 20, '9');
    const std::string sent(64 << 10, '9');
    for (const TextEntry way :
         {TextEntry::pasteMessage, TextEntry::shiftInsert, TextEntry::contextMenuPaste,
          TextEntry::replaceSelection, TextEntry::setText}) {
        const bool bySentMessage = way == TextEntry::replaceSelection || way == TextEntry::setText;
        const std::string& text = bySentMessage ? sent : pasted;
        std::vector<double> took;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            double milliseconds = 0;
            // Emptied first: the keys and the menu are seen to have worked by the change.
            SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
            ASSERT_TRUE(enterText(box, way, text, milliseconds, 60000)) << nameOf(way);
            ASSERT_EQ(windowText(box), "2147483647") << nameOf(way);
            took.push_back(milliseconds);
        }
        recordRow(std::string(bySentMessage ? "64 KiB" : "16 MiB") + " into the interval box by " +
                      nameOf(way),
                  "< 100", spreadOf(took), took.size(), "ms");
    }
}

}  // namespace
}  // namespace crumvex::e2e
