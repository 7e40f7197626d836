// A stranger's server cannot freeze the program: whatever the presence server does, the About
// window shows within the read's bound, the main window's thread answers again, and the
// cleaning service, which runs on that thread, keeps its rhythm.

#include <gtest/gtest.h>

#include "about.h"
#include "ids/about_window.h"
#include "ids/main_window.h"
#include "folders.h"
#include "host_process.h"
#include "main_window.h"
#include "screenshot.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// The read gives up after four seconds; the window, its picture and Wine's own pace get the
// rest, which on a busy machine is many times what it is on an idle one. The program without its
// bound took from 45 s to forever with these servers.
constexpr int aboutShowsWithin = 30000;

class HostileServers : public testing::Test {
  protected:
    RunningProgram program;
    HWND mainWindow = program.mainWindow();
    std::string cookies = freshTestFolder("Cookies");

    void SetUp() override {
        ASSERT_NE(mainWindow, nullptr);
        typePath(program, ids::cookiesPathBox.value, cookies);
        typeInterval(program, "1000");
        startService(program, false);
    }
    void TearDown() override { answerWith("normal"); }

    // Opens the About window against the server as it is set and checks what the user sees.
    void openAndExpectAResponsiveProgram(const std::string& server) {
        const ULONGLONG asked = GetTickCount64();
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        const ULONGLONG shownAfter = GetTickCount64() - asked;
        RecordProperty(server + ": shown after ms", int(shownAfter));
        EXPECT_LT(shownAfter, ULONGLONG(aboutShowsWithin));
        EXPECT_TRUE(responsive(mainWindow)) << "the GUI thread takes messages again";
        makeTree(cookies);
        EXPECT_TRUE(waitUntil([&] { return emptied(cookies); })) << "cleaning goes on";
        // The slow answers end here, so that nothing of them is left for the next opening.
        answerWith("normal");
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    }
};

TEST_F(HostileServers, NoAnswerHoldsTheProgramPastTheBound) {
    const char* const modes[] = {"hang", "trickle-head", "trickle-body", "endless-body"};
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        answerWith(mode, "200 OK", "image/jpeg", readFileBytes(pictureFile("red.jpg")));
        openAndExpectAResponsiveProgram(mode);
    }
}

TEST_F(HostileServers, ARedirectLoopIsFollowedAFewTimesOnly) {
    answerWith("redirect");
    const std::size_t before = presenceRequests().size();
    openAndExpectAResponsiveProgram("redirect");
    const std::size_t requests = presenceRequests().size() - before;
    EXPECT_GE(requests, 2u) << "a redirect is followed";
    EXPECT_LE(requests, 6u) << "the first request and at most five redirects";
}

TEST_F(HostileServers, ARedirectToAWebAddressIsFollowedAndOneToAFileIsNot) {
    struct Case {
        const char* location;
        bool shown;
    };
    const Case cases[] = {
        {"http://im.example.net/elsewhere/status.gif", true},
        {"file:///C:/windows/win.ini", false},
    };
    const std::string red = readFileBytes(pictureFile("red.jpg"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        writeFileBytes(suiteVariable("CRUMVEX_E2E_PRESENCE") + "\\location", c.location);
        answerWith("redirect", "200 OK", "image/jpeg", red);
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        const HWND box = findControl(about, ids::statusPicture.value);
        const auto red = [&] { return similarColour(colourAtCentre(box), RGB(0xE0, 0x10, 0x10)); };
        if (c.shown) {
            EXPECT_TRUE(waitUntil(red));
        } else {
            // What a followed redirect would have shown by now on an idle machine.
            Sleep(1500);
            EXPECT_FALSE(red());
        }
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    }
    DeleteFileA((suiteVariable("CRUMVEX_E2E_PRESENCE") + "\\location").c_str());
}

// The pictures of make_hostile_pictures.py, each as large as the read takes: the decoders refuse
// or show each within the bound (their work, not only their pixels: the clear codes make none), and
// the program's memory grows by no more than the read and the decoded pixels may hold. (The
// decoders without their limits took up to 249 s and 312 MB.)
TEST_F(HostileServers, AHostilePictureIsRefusedOrShownWithinTheBound) {
    struct Case {
        const char* file;
        const char* contentType;
    };
    const Case cases[] = {
        {"gif-huge-frames.gif", "image/gif"},  {"gif-empty-frames.gif", "image/gif"},
        {"gif-pixel-frames.gif", "image/gif"}, {"gif-clear-codes.gif", "image/gif"},
        {"jpeg-many-scans.jpg", "image/jpeg"},
    };
    // The 16 MiB read, 64 MiB of pixels, and what the libraries and Wine take besides.
    constexpr std::size_t memoryCapKib = (16 + 64 + 48) * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string picture =
            suiteVariable("CRUMVEX_E2E_BUILD") + "\\tests\\e2e\\hostile-pictures\\" + c.file;
        const std::string bytes = readFileBytes(picture);
        ASSERT_GT(bytes.size(), 0u) << "the build writes " << picture;
        answerWith("normal", "200 OK", c.contentType, bytes);
        const std::size_t before = hostStatusKib(program.programPath(), "VmRSS");
        openAndExpectAResponsiveProgram(c.file);
        // The peak of the process's whole life: at most what it held before plus the opening.
        const std::size_t peak = hostStatusKib(program.programPath(), "VmHWM");
        ASSERT_GT(before, 0u) << "the process's memory was read";
        RecordProperty(std::string(c.file) + ": peak growth KiB", int(peak - before));
        EXPECT_LT(peak - before, memoryCapKib);
    }
}

// A read abandoned at its deadline leaves nothing behind: against a server that sends its head
// one byte a second, for as long as anyone listens, the program's threads and open files are
// back where they were soon after each window closes. (Before, each opening left its read's
// thread and socket for as long as the server went on: six left 7 threads and 47 open files.)
TEST_F(HostileServers, AnAbandonedReadLeavesNoThreadOrOpenFileBehind) {
    // A first read, answered at once, loads for good what every read needs.
    answerWith("normal");
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    const auto settled = [&](const HostThreadsAndFiles& limit) {
        const auto now = hostThreadsAndFiles(program.programPath());
        return now.threads > 0 && now.threads <= limit.threads && now.openFiles <= limit.openFiles;
    };
    // The figures at rest, once a cycle has run (its worker stays for the next) and its passing
    // work is over.
    makeTree(cookies);
    ASSERT_TRUE(waitUntil([&] { return emptied(cookies); }));
    HostThreadsAndFiles before{SIZE_MAX, SIZE_MAX};
    ASSERT_TRUE(waitUntil([&] {
        const auto a = hostThreadsAndFiles(program.programPath());
        Sleep(300);
        const auto b = hostThreadsAndFiles(program.programPath());
        before = b;
        return a.threads == b.threads && a.openFiles == b.openFiles;
    }));
    RecordProperty("threads before", int(before.threads));
    RecordProperty("open files before", int(before.openFiles));

    answerWith("trickle-head", "200 OK", "image/gif", readFileBytes(pictureFile("online.gif")));
    for (int opening = 1; opening <= 6; ++opening) {
        SCOPED_TRACE(opening);
        about = openAboutWindow(program);
        ASSERT_TRUE(about);
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
        const ULONGLONG closed = GetTickCount64();
        // The read ends at the server's next byte after its deadline, before the window shows;
        // five seconds after the closing leave a loaded machine room.
        EXPECT_TRUE(waitUntil([&] { return settled(before); }, 5000))
            << "threads " << hostThreadsAndFiles(program.programPath()).threads << " over "
            << before.threads << ", open files "
            << hostThreadsAndFiles(program.programPath()).openFiles << " over " << before.openFiles;
        RecordProperty("opening " + std::to_string(opening) + ": settled after ms",
                       int(GetTickCount64() - closed));
    }
}

}  // namespace
}  // namespace crumvex::e2e
