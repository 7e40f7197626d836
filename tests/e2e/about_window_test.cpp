// The About window end to end: opened from the tray menu, its status picture fetched from the
// presence server on 127.0.0.1, the sliding welcome line and the chat link.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "accessibility.h"
#include "about.h"
#include "ids/about_window.h"
#include "ids/main_window.h"
#include "folders.h"
#include "suite.h"
#include "text_ink.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

constexpr COLORREF pictureRed = RGB(0xE0, 0x10, 0x10);
constexpr COLORREF pictureBlue = RGB(0x10, 0x10, 0xE0);

class AboutWindow : public testing::Test {
  protected:
    RunningProgram program;
    HWND mainWindow = program.mainWindow();

    void SetUp() override {
        ASSERT_NE(mainWindow, nullptr);
        answerWith("normal");
    }
    HWND control(HWND about, ControlId id) { return findControl(about, id.value); }
    void close(HWND about) {
        PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0);
        ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    }
    // Opens the About window against the server as it is set, sees the red picture in its
    // status picture, and closes it.
    void expectTheRedPicture() {
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        const HWND box = control(about, ids::statusPicture);
        EXPECT_TRUE(waitUntil([&] { return similarColour(colourAtCentre(box), pictureRed); }))
            << std::hex << colourAtCentre(box);
        close(about);
    }
};

TEST_F(AboutWindow, AsksThePresenceServerOnceWithExactlyTheStatedRequest) {
    const std::size_t before = presenceRequests().size();
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    const auto requests = presenceRequests();
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(requests.back(),
              "GET http://im.example.net:80/pa?p=2:800012345:50 HTTP/1.0\r\n"
              "Accept: */*\r\n"
              "Host: im.example.net\r\n"
              "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"
              "\r\n");
}

TEST_F(AboutWindow, OpensCentredWithItsTextsAndNoTaskbarButton) {
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    EXPECT_EQ(windowText(about), "关于.");
    const RECT outer = outerRect(about);
    EXPECT_EQ(outer.right - outer.left, 325);
    EXPECT_EQ(outer.bottom - outer.top, 233);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 325) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 233) / 2);
    EXPECT_TRUE(style(about) & WS_SYSMENU);
    EXPECT_FALSE(style(about) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // Owned by the toolkit's hidden tool window, so no taskbar button of its own.
    const HWND owner = GetWindow(about, GW_OWNER);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(IsWindowVisible(owner));
    EXPECT_TRUE(extendedStyle(owner) & WS_EX_TOOLWINDOW);

    struct Expected {
        ControlId id;
        ControlId parent;
        RECT place;
        const char* text;
    };
    const auto at = [](int left, int top, int width, int height) {
        return RECT{left, top, left + width, top + height};
    };
    using namespace ids;
    const Expected expected[] = {
        {statusPicture, {}, at(211, 148, 99, 29), ""},
        {headingLabel, marqueeCanvas, at(38, 4, 239, 24), "CrumvexV2.0"},
        {rightsLabel, {}, at(12, 177, 296, 28), "版权所有 (C) 2012-2026 Talvo软件工作室"},
        {supportLabel, {}, at(7, 94, 195, 16), "技术支持：Talvo软件工作室"},
        {webAddressLabel, {}, at(7, 119, 256, 24), "网址：http://www.talvo.example"},
        {dividerShape, {}, at(2, 63, 312, 8), ""},
        {marqueeCanvas, {}, at(1, 1, 317, 58), ""},
    };
    for (const Expected& want : expected) {
        SCOPED_TRACE(want.id.value);
        const HWND found = control(about, want.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(GetParent(found), want.parent.value ? control(about, want.parent) : about);
        const RECT place = placeInParent(found);
        EXPECT_EQ(place.left, want.place.left);
        EXPECT_EQ(place.top, want.place.top);
        EXPECT_EQ(place.right, want.place.right);
        EXPECT_EQ(place.bottom, want.place.bottom);
        EXPECT_EQ(windowText(found), want.text);
        EXPECT_FALSE(style(found) & WS_TABSTOP);
    }
    const HWND marquee = control(about, marqueeLabel);
    EXPECT_EQ(windowText(marquee), "Talvo软件 欢迎使用");
    EXPECT_EQ(GetParent(marquee), control(about, marqueeCanvas));
}

struct Picture {
    const char* file;
    const char* contentType;
};

// The status picture is also the way to the support chat: a screen reader says both.
TEST_F(AboutWindow, AScreenReaderNamesTheStatusPictureAndWhatAClickDoes) {
    const HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    EXPECT_EQ(accessibleName(control(about, ids::statusPicture)), L"在线状态，单击打开在线交谈");
    close(about);
}

TEST_F(AboutWindow, ShowsTheStatusPictureInEveryFormat) {
    const Picture pictures[] = {
        {"red.jpg", "image/jpeg"},  {"red.bmp", "image/bmp"},      {"red.ico", "image/x-icon"},
        {"red.pcx", "image/x-pcx"}, {"red-blue.gif", "image/gif"},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file);
        answerWithPicture(picture.file, picture.contentType);
        expectTheRedPicture();
    }
}

TEST_F(AboutWindow, PlaysTheFramesOfAnAnimatedPicture) {
    answerWithPicture("red-blue.gif", "image/gif");
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    const HWND box = control(about, ids::statusPicture);
    bool sawRed = false;
    bool sawBlue = false;
    waitUntil([&] {
        const COLORREF colour = colourAtCentre(box);
        sawRed = sawRed || similarColour(colour, pictureRed);
        sawBlue = sawBlue || similarColour(colour, pictureBlue);
        return sawRed && sawBlue;
    });
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawBlue) << "the second frame follows after its delay";
}

TEST_F(AboutWindow, AnAnswerThatIsNoPictureLeavesTheBoxEmptyAndTheWindowOpens) {
    struct Answer {
        const char* what;
        const char* mode;
        const char* status;
        const char* body;
    };
    const Answer answers[] = {
        {"an error page", "normal", "404 Not Found", "<html><body>Not Found</body></html>"},
        {"an empty answer", "empty", "200 OK", ""},
        {"no answer", "close", "200 OK", ""},
        {"half a picture", "partial", "200 OK", nullptr},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        const std::string body = answer.body ? answer.body : readFileBytes(pictureFile("red.bmp"));
        answerWith(answer.mode, answer.status, "text/html", body);
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        const HWND box = control(about, ids::statusPicture);
        Sleep(200);
        EXPECT_FALSE(similarColour(colourAtCentre(box), pictureRed, 60));
        EXPECT_EQ(windowText(control(about, ids::headingLabel)), "CrumvexV2.0");
        close(about);
    }
}

// A solid red 32-bit BMP, top-down.
std::string redBitmap(int width, int height) {
    const std::uint32_t pixelBytes = std::uint32_t(width) * std::uint32_t(height) * 4;
    std::string file(54, '\0');
    const auto put = [&file](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            file[at + std::size_t(i)] = char(value >> (8 * i));
        }
    };
    file[0] = 'B';
    file[1] = 'M';
    put(2, 54 + pixelBytes, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, std::uint32_t(width), 4);
    put(22, std::uint32_t(-height), 4);
    put(26, 1, 2);
    put(28, 32, 2);
    std::string pixel("\x10\x10\xE0\xFF", 4);
    file.reserve(file.size() + pixelBytes);
    for (std::uint32_t i = 0; i < pixelBytes / 4; ++i) {
        file += pixel;
    }
    return file;
}

// An answer longer than 16 MiB is cut there: a picture at its start still shows, and one that
// needs bytes past the cut does not. The server sends it at once, and neither outcome turns on how
// much of it the read took in its time: the first holds whenever the read ends, and a read that
// ended early could only leave the second picture out too. (tests/win32 shows the exact cut.)
TEST_F(AboutWindow, ReadsNoMoreThan16MiBOfAnAnswer) {
    struct Answer {
        const char* what;
        std::string body;
        bool shown;
    };
    const Answer answers[] = {
        {"a picture followed by 17 MiB",
         readFileBytes(pictureFile("red.bmp")) + std::string(std::size_t{17} << 20, '\0'), true},
        {"a picture of 2100 by 2100, 17.6 MB", redBitmap(2100, 2100), false},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.what);
        answerWith("normal", "200 OK", "image/bmp", answer.body);
        const ULONGLONG asked = GetTickCount64();
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        RecordProperty(std::string(answer.what) + ": shown after ms",
                       int(GetTickCount64() - asked));
        const HWND box = control(about, ids::statusPicture);
        if (answer.shown) {
            EXPECT_TRUE(waitUntil([&] { return similarColour(colourAtCentre(box), pictureRed); }));
        } else {
            Sleep(300);
            EXPECT_FALSE(similarColour(colourAtCentre(box), pictureRed, 60));
        }
        close(about);
    }
}

// A server that pauses is no hostile one: an answer whose first byte comes after a second and a
// half or three, or that stops for a while inside its head or its body, shows its picture, as
// long as it is whole within the read's four seconds.
TEST_F(AboutWindow, AnAnswerThatPausesWithinTheReadsTimeShowsItsPicture) {
    struct Pause {
        const char* mode;
        const char* seconds;
    };
    const Pause pauses[] = {
        {"late", "1.5"}, {"late", "3"}, {"stall-head", "1.2"}, {"stall-body", "1.2"}};
    const std::string red = readFileBytes(pictureFile("red.jpg"));
    for (const Pause& pause : pauses) {
        SCOPED_TRACE(std::string(pause.mode) + " " + pause.seconds + " s");
        setPresencePause(pause.seconds);
        answerWith(pause.mode, "200 OK", "image/jpeg", red);
        expectTheRedPicture();
    }
}

// The program's end does not wait for a read the platform still holds (under Wine, one reading
// a head that comes a byte a second): it ends while the server still sends that head, and the
// read's socket goes with the process. (Without the service, whose cycle under way the end
// waits for.)
TEST_F(AboutWindow, ExitDoesNotWaitForAReadThatIsLeft) {
    answerWith("trickle-head", "200 OK", "image/jpeg", readFileBytes(pictureFile("red.jpg")));
    const std::size_t trickle = presenceRequests().size() + 1;
    close(openAboutWindow(program));
    chooseTrayMenuItem(program, showWindowEntry);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(mainWindow) != FALSE; }));
    ASSERT_FALSE(presenceConnections()[trickle].closed) << "the read is still going";

    const ULONGLONG exitAt = GetTickCount64();
    click(program.control(ids::exitButton.value));
    EXPECT_EQ(program.waitForExit(), 0);
    RecordProperty("ended after ms", int(GetTickCount64() - exitAt));
    EXPECT_TRUE(waitUntil([&] { return presenceConnections()[trickle].closedByClient; }))
        << "the head was still coming when the process ended";
}

TEST_F(AboutWindow, OpensWithoutAnyServer) {
    // The proxy setting points at a port where nobody listens.
    HKEY settings = nullptr;
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key, 0, KEY_READ | KEY_SET_VALUE, &settings), 0);
    char server[256] = {};
    DWORD size = sizeof(server);
    RegQueryValueExA(settings, "ProxyServer", nullptr, nullptr, reinterpret_cast<BYTE*>(server),
                     &size);
    const char closedPort[] = "127.0.0.1:9";
    RegSetValueExA(settings, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(closedPort),
                   sizeof(closedPort));
    HWND about = openAboutWindow(program);
    RegSetValueExA(settings, "ProxyServer", 0, REG_SZ, reinterpret_cast<const BYTE*>(server),
                   DWORD(std::strlen(server) + 1));
    RegCloseKey(settings);
    ASSERT_TRUE(about);
    EXPECT_FALSE(similarColour(colourAtCentre(control(about, ids::statusPicture)), pictureRed, 60));
}

// The welcome line's label positions as the screen shows them, one per change, and when the
// first was seen. The label's window stays where it was made; its canvas paints the text,
// centred on the label's place, as the line slides: where the text stands tells where the label
// is. Sampling goes on until the positions seen are enough, or a while has passed.
struct MarqueeSamples {
    std::vector<int> positions;
    ULONGLONG firstSeenAt = 0;
};

template <class Enough>
MarqueeSamples sampleMarquee(HWND about, Enough enough) {
    const HWND canvas = findControl(about, ids::marqueeCanvas.value);
    const HWND label = findControl(about, ids::marqueeLabel.value);
    const TextInk ink = textInk({"宋体", 21, true}, windowText(label));
    RECT band;
    GetClientRect(canvas, &band);
    MapWindowPoints(canvas, nullptr, reinterpret_cast<POINT*>(&band), 2);
    const RECT rows = outerRect(label);
    band.top = rows.top;
    band.bottom = rows.bottom;
    // Half of what the label's width leaves beside the text, rounded down as the text is placed.
    const int spare = int(rows.right - rows.left) - ink.width;
    const int textOffset = spare >= 0 ? spare / 2 : -((1 - spare) / 2);

    MarqueeSamples samples;
    auto& positions = samples.positions;
    const ULONGLONG end = GetTickCount64() + ULONGLONG(defaultTimeout);
    while (GetTickCount64() < end && !enough(positions)) {
        if (const auto text = findText(ink, band)) {
            const int left = *text - int(band.left) - textOffset;
            if (positions.empty()) {
                samples.firstSeenAt = GetTickCount64();
            }
            if (positions.empty() || positions.back() != left) {
                positions.push_back(left);
            }
        }
        Sleep(3);
    }
    return samples;
}

// The line starts at 45 and moves a step a tick, a tick every 30 ms at the most: the first
// position seen lies no further from 45 than the ticks since the window was asked for allow.
void expectStartAt45(const MarqueeSamples& samples, ULONGLONG asked) {
    ASSERT_FALSE(samples.positions.empty());
    const int front = samples.positions.front();
    const int ticks = int((samples.firstSeenAt - asked) / 30) + 2;
    EXPECT_LE(front, 45);
    EXPECT_GE(front, 45 - ticks) << "sampling began " << ticks
                                 << " ticks at most after the opening";
}

// The welcome line one tick on: a step left or right, turning at the band's edges 0 and 129.
struct Marquee {
    int left;
    int step;
    void tick() {
        if (left == 0) {
            step = 1;
        } else if (left == 129) {
            step = -1;
        }
        left += step;
    }
};

// The samples replayed tick by tick from the first, moving left: each lies a few ticks further
// along the bounce than the one before (a busy machine may let the sampler miss a tick now and
// then, never more than a few in a row), and the edges the line passed between them count as
// passed even when no sample caught the line right there.
struct BounceReplay {
    std::size_t brokenAt = 0;  // the first sample that is no short way on; 0: none
    bool passedLeftEdge = false;
    bool passedRightEdge = false;
};

BounceReplay replayBounce(const std::vector<int>& positions) {
    BounceReplay replay;
    if (positions.empty()) {
        return replay;
    }
    Marquee marquee{positions.front(), -1};
    const auto note = [&] {
        replay.passedLeftEdge |= marquee.left == 0;
        replay.passedRightEdge |= marquee.left == 129;
    };
    note();
    for (std::size_t i = 1; i < positions.size(); ++i) {
        int ticks = 0;
        do {
            marquee.tick();
            note();
        } while (marquee.left != positions[i] && ++ticks < 16);
        if (marquee.left != positions[i]) {
            replay.brokenAt = i;
            return replay;
        }
    }
    return replay;
}

void expectBounce(const std::vector<int>& positions) {
    ASSERT_GE(positions.size(), 2u);
    const std::size_t broken = replayBounce(positions).brokenAt;
    ASSERT_EQ(broken, 0u) << "sample " << broken << ": " << positions[broken - 1] << " to "
                          << positions[broken] << " is no short way along the bounce";
}

TEST_F(AboutWindow, TheWelcomeLineSlidesLeftFrom45AndBouncesBetweenTheEdges) {
    ULONGLONG asked = GetTickCount64();
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    // Sampled until the line has been at the left edge and then at the right one.
    const auto samples = sampleMarquee(about, [](const std::vector<int>& positions) {
        return replayBounce(positions).passedRightEdge;
    });
    expectStartAt45(samples, asked);
    expectBounce(samples.positions);
    const BounceReplay replay = replayBounce(samples.positions);
    EXPECT_TRUE(replay.passedLeftEdge);
    EXPECT_TRUE(replay.passedRightEdge);
    // Closing while it moves right and opening again starts at 45 moving left.
    close(about);
    asked = GetTickCount64();
    about = openAboutWindow(program);
    ASSERT_TRUE(about);
    const auto again = sampleMarquee(
        about, [](const std::vector<int>& positions) { return positions.size() >= 2; });
    ASSERT_GE(again.positions.size(), 2u);
    expectStartAt45(again, asked);
    expectBounce(again.positions);  // from the first position seen, moving left
}

TEST_F(AboutWindow, HidesTheMainWindowAndLeavesItHiddenAndEnabledAfterClosing) {
    ASSERT_TRUE(IsWindowVisible(mainWindow));
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    // Once the line has moved twice on the screen, a whole tick has passed since it was opened.
    const auto moved = sampleMarquee(
        about, [](const std::vector<int>& positions) { return positions.size() >= 3; });
    ASSERT_GE(moved.positions.size(), 3u);
    EXPECT_FALSE(IsWindowVisible(mainWindow)) << "hidden within a tick";
    EXPECT_FALSE(IsWindowEnabled(mainWindow)) << "disabled while the About window is open";
    close(about);
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }));
    Sleep(100);
    EXPECT_FALSE(IsWindowVisible(mainWindow));
    chooseTrayMenuItem(program, showWindowEntry);
    EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(mainWindow) != FALSE; }));
}

TEST_F(AboutWindow, EscEnterAndAltF4CloseItAsItsCloseBoxDoes) {
    struct Key {
        const char* name;
        UINT virtualKey;
    };
    for (const Key key : {Key{"Esc", VK_ESCAPE}, Key{"Enter", VK_RETURN}, Key{"Alt+F4", VK_F4}}) {
        SCOPED_TRACE(key.name);
        HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        ASSERT_TRUE(waitUntil([&] { return activeWindow(about) == about; }));
        if (key.virtualKey == VK_F4) {
            // Alt held: the platform's system key, which the window's default handling closes on.
            PostMessageA(about, WM_SYSKEYDOWN, VK_F4, LPARAM(1 | (1u << 29)));
        } else {
            pressKey(about, key.virtualKey);
        }
        EXPECT_TRUE(waitUntil([&] { return !IsWindow(about); }));
        EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(mainWindow) != FALSE; }))
            << "the main window is enabled again";
    }
}

TEST_F(AboutWindow, ChoosingAboutAgainWhileItIsOpenOnlyActivatesIt) {
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    const std::size_t requests = presenceRequests().size();
    chooseTrayMenuItem(program, aboutEntry);
    Sleep(300);
    EXPECT_EQ(topLevelWindows(program.processId(), "CrumvexWindow", aboutCaption).size(), 1u);
    EXPECT_TRUE(IsWindow(about));
    EXPECT_EQ(presenceRequests().size(), requests) << "no second read";
}

TEST_F(AboutWindow, PressingOnThePictureOpensTheChatOncePerPress) {
    HWND about = openAboutWindow(program);
    ASSERT_TRUE(about);
    const HWND picture = control(about, ids::statusPicture);
    const std::string log = suiteVariable("CRUMVEX_E2E_BROWSER_LOG");
    DeleteFileA(log.c_str());
    const std::string chat = "http://im.example.net/msgrd?v=3&uin=800012345&site=qq&menu=yes";

    PostMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() == 1; }));
    EXPECT_EQ(logLines(log)[0], chat);
    // A double click: the second press is the double-click message, which opens nothing more.
    PostMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(picture, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    // The right button opens nothing.
    PostMessageA(picture, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    PostMessageA(picture, WM_RBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() >= 2; }));
    Sleep(500);
    EXPECT_EQ(logLines(log), (std::vector<std::string>{chat, chat}));
}

}  // namespace
}  // namespace crumvex::e2e
