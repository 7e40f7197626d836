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

// The read gives up after four seconds. Every hostile answer here goes on for well over a minute
// (forever, or a byte a second through a head or body of more than eighty), which is what
// openAboutWindow waits for the window at most: a window that shows at all did not wait for the
// server. The times it took are recorded. (The program without its bound took from 45 s to
// forever with these servers.)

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
    void TearDown() override {
        holdSlowAnswers(false);
        answerWith("normal");
    }

    // The number the presence server gives the next request.
    static std::size_t nextRequest() { return presenceRequests().size() + 1; }

    static void closeAbout(HWND about) {
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    }

    // Opens the About window against the server as it is set and checks what the user sees.
    void openAndExpectAResponsiveProgram(const std::string& server) {
        const ULONGLONG asked = GetTickCount64();
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        RecordProperty(server + ": shown after ms", int(GetTickCount64() - asked));
        EXPECT_TRUE(responsive(mainWindow)) << "the GUI thread takes messages again";
        makeTree(cookies);
        EXPECT_TRUE(waitUntil([&] { return emptied(cookies); })) << "cleaning goes on";
        // The slow answers end here, so that nothing of them is left for the next opening.
        answerWith("normal");
        closeAbout(about);
    }

    // Threads and open files at rest: once a first read, answered at once, has loaded for good
    // what every read needs, and a cycle has run (its worker stays for the next) and its passing
    // work is over.
    HostThreadsAndFiles figuresAtRest() {
        answerWith("normal");
        HWND about = openAboutWindow(program);
        EXPECT_TRUE(about);
        closeAbout(about);
        makeTree(cookies);
        EXPECT_TRUE(waitUntil([&] { return emptied(cookies); }));
        HostThreadsAndFiles before{SIZE_MAX, SIZE_MAX};
        EXPECT_TRUE(waitUntil([&] {
            const auto a = hostThreadsAndFiles(program.programPath());
            Sleep(300);
            const auto b = hostThreadsAndFiles(program.programPath());
            before = b;
            return a.threads == b.threads && a.openFiles == b.openFiles;
        }));
        RecordProperty("threads before", int(before.threads));
        RecordProperty("open files before", int(before.openFiles));
        return before;
    }

    // At most `moreThreads` threads and `moreFiles` open files above the figures at rest.
    bool within(const HostThreadsAndFiles& rest, std::size_t moreThreads, std::size_t moreFiles) {
        const auto now = hostThreadsAndFiles(program.programPath());
        return now.threads > 0 && now.threads <= rest.threads + moreThreads &&
               now.openFiles <= rest.openFiles + moreFiles;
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

// An answer that streams without end, as fast as the program takes it, chunked or announcing two
// billion bytes: the read ends at 16 MiB or at its bound, the window shows and answers, and the
// stream's socket is closed. (Under Wine, closing a request whose body still comes reads the rest
// first for as long as it comes: that runs on the read's own thread, and the socket is closed as
// soon as the server pauses, which it does here once the test has seen the window.)
TEST_F(HostileServers, AStreamWithoutEndLeavesTheWindowAnsweringAndItsSocketIsClosed) {
    for (const char* mode : {"flood-chunked", "flood-length"}) {
        SCOPED_TRACE(mode);
        answerWith(mode, "200 OK", "image/jpeg", readFileBytes(pictureFile("red.jpg")));
        const std::size_t stream = nextRequest();
        openAndExpectAResponsiveProgram(mode);
        EXPECT_TRUE(waitUntil([&] { return presenceConnections()[stream].closedByClient; }))
            << "the stream's socket is closed by the program";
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
        closeAbout(about);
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

// Against a server that sends its head a byte a second for as long as anyone listens, every
// opening shows its window while that head is still coming: the read gives up at its bound.
// Under Wine a closed handle does not reach a call reading a head, so such a read runs on until
// the server lets it go. Beside one left, the next read starts at once and an honest answer shows
// its picture; at most two are left at a time (with two left, an opening waits a second for one
// of them to end, then shows its window without a read); once the server lets them go, nothing
// of them is left and the next honest read shows its picture.
TEST_F(HostileServers, TrickledHeadsNeverHoldTheNextReadAndAtMostTwoAreLeft) {
    const HostThreadsAndFiles rest = figuresAtRest();
    const std::string red = readFileBytes(pictureFile("red.jpg"));
    const auto expectRed = [&](HWND about) {
        const HWND box = findControl(about, ids::statusPicture.value);
        EXPECT_TRUE(
            waitUntil([&] { return similarColour(colourAtCentre(box), RGB(0xE0, 0x10, 0x10)); }));
    };
    holdSlowAnswers(true);  // each trickle goes on, whatever is answered beside it
    answerWith("trickle-head", "200 OK", "image/jpeg", red);
    const std::size_t firstTrickle = nextRequest();
    const auto openWhileTheFirstHeadComes = [&](const std::string& what) {
        const ULONGLONG asked = GetTickCount64();
        HWND about = openAboutWindow(program);
        EXPECT_TRUE(about) << what;
        RecordProperty(what + ": shown after ms", int(GetTickCount64() - asked));
        EXPECT_FALSE(presenceConnections()[firstTrickle].closed)
            << what << ": the window did not wait for the head";
        return about;
    };

    closeAbout(openWhileTheFirstHeadComes("trickle 1"));
    answerWith("normal", "200 OK", "image/jpeg", red);
    HWND about = openWhileTheFirstHeadComes("honest beside one left");
    ASSERT_TRUE(about);
    expectRed(about);
    closeAbout(about);

    answerWith("trickle-head", "200 OK", "image/jpeg", red);
    HostThreadsAndFiles twoLeft{};
    for (int opening = 2; opening <= 4; ++opening) {
        closeAbout(openWhileTheFirstHeadComes("trickle " + std::to_string(opening)));
        if (opening == 2) {
            // Two reads are left, a thread each and what it holds.
            ASSERT_TRUE(waitUntil([&] {
                twoLeft = hostThreadsAndFiles(program.programPath());
                return twoLeft.threads == rest.threads + 2;
            })) << "threads "
                << twoLeft.threads << " at rest " << rest.threads;
        }
    }
    // The openings after those two left nothing more behind while the server goes on.
    EXPECT_TRUE(waitUntil([&] { return within(twoLeft, 0, 0); }))
        << "threads " << hostThreadsAndFiles(program.programPath()).threads << " with two left "
        << twoLeft.threads << ", open files "
        << hostThreadsAndFiles(program.programPath()).openFiles << " with two left "
        << twoLeft.openFiles;
    RecordProperty("requests of the openings", int(nextRequest() - firstTrickle));

    holdSlowAnswers(false);
    answerWith("normal", "200 OK", "image/jpeg", red);  // the trickles end
    EXPECT_TRUE(waitUntil([&] { return within(rest, 0, 0); }))
        << "threads " << hostThreadsAndFiles(program.programPath()).threads << " at rest "
        << rest.threads << ", open files " << hostThreadsAndFiles(program.programPath()).openFiles
        << " at rest " << rest.openFiles;
    about = openAboutWindow(program);
    ASSERT_TRUE(about);
    expectRed(about);
    closeAbout(about);
    EXPECT_TRUE(waitUntil([&] { return within(rest, 2, 0); }));
}

}  // namespace
}  // namespace crumvex::e2e
