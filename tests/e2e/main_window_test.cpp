// The main window as a user meets it: its place, its controls and the interval box.

#include <gtest/gtest.h>

#include <vector>

#include "ids/main_window.h"
#include "accessibility.h"
#include "main_window.h"
#include "program.h"
#include "text_entry.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

class MainWindow : public testing::Test {
  protected:
    RunningProgram program;
    HWND window = program.mainWindow();

    HWND control(ControlId id) { return program.control(id.value); }
    void SetUp() override { ASSERT_NE(window, nullptr) << "the main window did not show"; }
};

TEST_F(MainWindow, OpensCentredWithItsCaptionSizeAndBorder) {
    EXPECT_EQ(windowText(window), "CrumvexV2.0");
    const RECT outer = outerRect(window);
    EXPECT_EQ(outer.right - outer.left, 459);
    EXPECT_EQ(outer.bottom - outer.top, 335);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 459) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 335) / 2);

    const auto windowStyle = style(window);
    EXPECT_TRUE(windowStyle & WS_CAPTION);
    EXPECT_TRUE(windowStyle & WS_SYSMENU);
    EXPECT_TRUE(windowStyle & WS_MINIMIZEBOX);
    EXPECT_FALSE(windowStyle & WS_MAXIMIZEBOX);
    EXPECT_FALSE(windowStyle & WS_THICKFRAME) << "the window must not be resizable";
    EXPECT_FALSE(extendedStyle(window) & WS_EX_TOOLWINDOW) << "it has a taskbar button";
    EXPECT_FALSE(extendedStyle(window) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
    EXPECT_EQ(GetMenu(window), nullptr) << "the tray menu never shows as a menu bar";
}

struct ExpectedControl {
    ControlId id;
    const char* className;
    ControlId parent;  // 0: the main window
    RECT place;        // left, top, right, bottom in the parent's client area
    const char* text;  // nullptr: not fixed by the form
    bool tabStop;
};

TEST_F(MainWindow, ShowsEveryControlInItsPlaceWithItsText) {
    using namespace ids;
    const auto at = [](int left, int top, int width, int height) {
        return RECT{left, top, left + width, top + height};
    };
    const ExpectedControl expected[] = {
        {outerFrame, "Button", {}, at(2, 5, 449, 296), "", false},
        {intervalFrame, "Button", outerFrame, at(6, 87, 438, 63), "自动清除Cookies时间", false},
        {intervalLabel, "Static", intervalFrame, at(11, 23, 225, 23),
         "请输入自动清理Cookies时间间隔值：", false},
        {intervalUnitLabel, "Static", intervalFrame, at(311, 25, 124, 20), "毫秒(1000毫秒=1秒)",
         false},
        {intervalBox, "Edit", intervalFrame, at(236, 23, 73, 24), "1000", true},
        {pathsFrame, "Button", outerFrame, at(6, 153, 438, 136), "", false},
        {cookiesLabel, "Static", pathsFrame, at(8, 22, 53, 21), "Cookies：", false},
        {cacheLabel, "Static", pathsFrame, at(4, 60, 61, 21), "Cache缓存：", false},
        {tempLabel, "Static", pathsFrame, at(6, 98, 59, 21), "临时目录：", false},
        {cookiesPathBox, "Edit", pathsFrame, at(67, 16, 327, 29), nullptr, true},
        {cachePathBox, "Edit", pathsFrame, at(67, 56, 327, 29), nullptr, true},
        {tempPathBox, "Edit", pathsFrame, at(67, 96, 327, 29), nullptr, true},
        {openCookiesButton, "Button", pathsFrame, at(394, 18, 41, 27), "打开", true},
        {openCacheButton, "Button", pathsFrame, at(394, 57, 41, 27), "打开", true},
        {openTempButton, "Button", pathsFrame, at(394, 96, 41, 27), "打开", true},
        {buttonsFrame, "Button", outerFrame, at(6, 8, 438, 73), "", false},
        {startButton, "Button", buttonsFrame, at(20, 20, 101, 37), "启动服务", true},
        {stopButton, "Button", buttonsFrame, at(169, 20, 101, 37), "停止服务", true},
        {exitButton, "Button", buttonsFrame, at(318, 20, 101, 37), "退出", true},
    };
    for (const ExpectedControl& want : expected) {
        SCOPED_TRACE(want.id.value);
        const HWND found = control(want.id);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(className(found), want.className);
        const HWND parent = want.parent.value ? control(want.parent) : window;
        EXPECT_EQ(GetParent(found), parent);
        const RECT place = placeInParent(found);
        EXPECT_EQ(place.left, want.place.left);
        EXPECT_EQ(place.top, want.place.top);
        EXPECT_EQ(place.right, want.place.right);
        EXPECT_EQ(place.bottom, want.place.bottom);
        if (want.text) {
            EXPECT_EQ(windowText(found), want.text);
        }
        EXPECT_TRUE(IsWindowVisible(found));
        EXPECT_EQ((style(found) & WS_TABSTOP) != 0, want.tabStop);
    }
    // The edit boxes have a sunken border; group boxes, labels and buttons are what they say.
    for (const ControlId box : {intervalBox, cookiesPathBox, cachePathBox, tempPathBox}) {
        EXPECT_TRUE(extendedStyle(control(box)) & WS_EX_CLIENTEDGE);
    }
    EXPECT_EQ(style(control(outerFrame)) & BS_TYPEMASK, BS_GROUPBOX);
    EXPECT_EQ(style(control(startButton)) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_TRUE(style(control(startButton)) & BS_MULTILINE);
}

TEST_F(MainWindow, IntervalBoxDropsLettersAndKeepsDigitsAndMinusSigns) {
    const HWND box = control(ids::intervalBox);
    focus(box);
    SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
    typeText(box, "a1b2 -x3,.9Z");
    EXPECT_EQ(windowText(box), "12-39");
    typeText(box, "\b");  // Backspace still works
    EXPECT_EQ(windowText(box), "12-3");
}

struct Rewrite {
    const char* input;
    bool pasted;
    const char* expected;
};

TEST_F(MainWindow, IntervalBoxIsRewrittenAsAWholeNumberWhenItLosesTheFocus) {
    const Rewrite cases[] = {
        {"0012", false, "12"},
        {"0", false, ""},
        {"99999999999", false, "2147483647"},
        {"-99999999999", false, "-2147483648"},
        {"999999999999999999999999", false, "2147483647"},
        {"12-3", false, "12"},
        {"-", false, ""},
        {"--5", false, ""},
        {"-0042", false, "-42"},
        {"2147483647", false, "2147483647"},
        {"  +42abc", true, "42"},
        {"abc", true, ""},
        {"7 days", true, "7"},
        {"三十", true, ""},
    };
    const HWND box = control(ids::intervalBox);
    const HWND elsewhere = control(ids::cookiesPathBox);
    for (const Rewrite& rewrite : cases) {
        SCOPED_TRACE(rewrite.input);
        focus(box);
        SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
        if (rewrite.pasted) {
            pasteText(box, rewrite.input);
            EXPECT_EQ(windowText(box), rewrite.input) << "pasted text is not filtered";
        } else {
            typeText(box, rewrite.input);
        }
        focus(elsewhere);
        EXPECT_EQ(windowText(box), rewrite.expected);
    }
}

// An edit control takes time that grows with the square of its text: a long paste must not
// hold the GUI thread (a megabyte took minutes), and leaves what the rule reads of it.
TEST_F(MainWindow, AMegabytePastedIntoTheIntervalBoxTakesNoTimeAndReadsAsAWholeNumber) {
    const HWND box = control(ids::intervalBox);
    struct Case {
        std::string pasted;
        const char* expected;
    };
    const Case cases[] = {
        {std::string(1 << 20, '9'), "2147483647"},
        {"-" + std::string(1 << 20, '0') + "42", "-42"},
        {"x" + std::string(1 << 20, '5'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        focus(box);
        SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
        const ULONGLONG before = GetTickCount64();
        ASSERT_TRUE(pasteText(box, c.pasted)) << "the paste holds the GUI thread";
        focus(control(ids::cookiesPathBox));
        RecordProperty("paste and rewrite ms", int(GetTickCount64() - before));
        EXPECT_EQ(windowText(box), c.expected);
        EXPECT_TRUE(responsive(window));
    }
}

// Every way into the interval box keeps it short: a long text, by any of them, is read by the
// whole-number rule at once and leaves what the rule gives (before, Shift+Insert of 128 KiB
// took 11.6 s). Pastes are of 16 MiB. A text that another program sends with its message is of
// 64 KiB: Wine cannot carry much more between processes, and a megabyte ends the program that
// receives it before any window procedure runs, the bare floor program as well. Typing goes one
// character at a time: the box at its longest takes one more digit the same way.
TEST_F(MainWindow, ALongTextByAnyWayIntoTheIntervalBoxLeavesWhatTheRuleGives) {
    const HWND box = control(ids::intervalBox);
    struct Content {
        std::string text;
        const char* expected;
    };
    const auto contentsOf = [](std::size_t length) {
        return std::vector<Content>{{std::string(length, '9'), "2147483647"},
                                    {"-" + std::string(length, '0') + "42", "-42"}};
    };
    const std::vector<Content> pasted = contentsOf(16 << 20);
    const std::vector<Content> sent = contentsOf(64 << 10);
    for (const TextEntry way :
         {TextEntry::pasteMessage, TextEntry::shiftInsert, TextEntry::controlV,
          TextEntry::contextMenuPaste, TextEntry::replaceSelection, TextEntry::setText}) {
        const bool bySentMessage = way == TextEntry::replaceSelection || way == TextEntry::setText;
        for (const Content& content : bySentMessage ? sent : pasted) {
            SCOPED_TRACE(std::string(nameOf(way)) + ": " + content.expected);
            double milliseconds = 0;
            ASSERT_TRUE(enterText(box, way, content.text, milliseconds, 20000));
            EXPECT_TRUE(waitUntil([&] { return windowText(box) == content.expected; }))
                << "the box holds " << windowText(box).size() << " bytes";
            RecordProperty(std::string(nameOf(way)) + " ms", int(milliseconds));
            EXPECT_TRUE(responsive(window));
        }
    }
    // Typed digit by digit, a number past the range stays at its end, and never shows more.
    SendMessageA(box, WM_SETTEXT, 0, LPARAM(""));
    double milliseconds = 0;
    ASSERT_TRUE(enterText(box, TextEntry::typing, std::string(5000, '7'), milliseconds));
    EXPECT_EQ(windowText(box), "2147483647");
    SendMessageA(box, WM_SETTEXT, 0, LPARAM("123"));
    ASSERT_TRUE(enterText(box, TextEntry::typing, "4", milliseconds));
    EXPECT_EQ(windowText(box), "1234") << "a number in range takes what is typed";
}

// A path box holds at most the longest path the platform takes, 32,767 characters, by any way in:
// an entry that would make its text longer is refused whole, so that no part of it names a
// folder, and the window answers all the while (before, 16 MiB held it for a minute and were
// taken whole). Pastes are of 16 MiB; texts sent by another program of 64 KiB, as Wine carries.
TEST_F(MainWindow, ALongTextByAnyWayIntoAPathBoxIsRefusedWholeAndTheWindowAnswers) {
    constexpr std::size_t longestPath = 32767;
    const std::string kept = "C:\\kept";
    const std::string pasted(16 << 20, 'x');
    const std::string sent(64 << 10, 'x');
    for (const ControlId box : {ids::cookiesPathBox, ids::cachePathBox, ids::tempPathBox}) {
        for (const TextEntry way :
             {TextEntry::pasteMessage, TextEntry::shiftInsert, TextEntry::controlV,
              TextEntry::contextMenuPaste, TextEntry::replaceSelection, TextEntry::setText}) {
            SCOPED_TRACE(std::string(box.role) + ", " + nameOf(way));
            const bool bySentMessage =
                way == TextEntry::replaceSelection || way == TextEntry::setText;
            SendMessageA(control(box), WM_SETTEXT, 0, LPARAM(kept.c_str()));
            double milliseconds = 0;
            ASSERT_TRUE(
                enterText(control(box), way, bySentMessage ? sent : pasted, milliseconds, 20000));
            RecordProperty(std::string(box.role) + " " + nameOf(way) + " ms", int(milliseconds));
            EXPECT_EQ(windowText(control(box)), kept);
            EXPECT_TRUE(responsive(window));
        }
    }
    // The longest path is taken, by a paste as by another program, and nothing typed after it.
    const HWND box = control(ids::cookiesPathBox);
    const std::string longest = "C:\\" + std::string(longestPath - 3, 'y');
    for (const TextEntry way : {TextEntry::pasteMessage, TextEntry::setText}) {
        SCOPED_TRACE(nameOf(way));
        SendMessageA(box, WM_SETTEXT, 0, LPARAM(kept.c_str()));
        double milliseconds = 0;
        ASSERT_TRUE(enterText(box, way, longest, milliseconds));
        EXPECT_EQ(windowText(box), longest);
    }
    double milliseconds = 0;
    ASSERT_TRUE(enterText(box, TextEntry::typing, "z", milliseconds));
    EXPECT_EQ(windowText(box).size(), longestPath);
    SendMessageA(box, EM_SETSEL, 0, 1);
    SendMessageA(box, WM_CHAR, 'D', 1);
    EXPECT_EQ(windowText(box).substr(0, 3), "D:\\") << "a character typed over one is taken";
}

// A screen reader names each box and each "打开" after its folder, not after the label nearest
// to it or the button's text, which the three share; the buttons of the service keep their texts.
TEST_F(MainWindow, AScreenReaderNamesEachBoxAndButtonAfterWhatItIsFor) {
    using namespace ids;
    const std::pair<ControlId, std::wstring> expected[] = {
        {intervalBox, L"自动清理时间间隔（毫秒）"},
        {cookiesPathBox, L"Cookies文件夹"},
        {cachePathBox, L"Cache缓存文件夹"},
        {tempPathBox, L"临时目录"},
        {openCookiesButton, L"打开Cookies文件夹"},
        {openCacheButton, L"打开Cache缓存文件夹"},
        {openTempButton, L"打开临时目录"},
        {startButton, L"启动服务"},
        {exitButton, L"退出"},
    };
    for (const auto& [id, name] : expected) {
        SCOPED_TRACE(id.role);
        EXPECT_EQ(accessibleName(control(id)), name);
    }
    EXPECT_EQ(windowText(control(openCacheButton)), "打开") << "what the screen shows stays";
}

// The keyboard works from the start, in the order the screen suggests.
TEST_F(MainWindow, TheFocusStartsOnStartAndTheTabKeyFollowsTheScreen) {
    using namespace ids;
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(window) == control(startButton); }));
    // Stop is disabled, so Tab passes it by.
    const ControlId order[] = {exitButton,        intervalBox,    cookiesPathBox,
                               openCookiesButton, cachePathBox,   openCacheButton,
                               tempPathBox,       openTempButton, startButton};
    for (const ControlId next : order) {
        pressKey(window, VK_TAB);
        EXPECT_EQ(GetDlgCtrlID(focusedWindow(window)), next.value);
    }
}

// Enter presses the focused push button; in the interval box it presses Start, which does
// nothing while the service runs.
TEST_F(MainWindow, EnterPressesTheFocusedButtonAndInTheIntervalBoxStartsTheService) {
    using namespace ids;
    ASSERT_TRUE(waitUntil([&] { return focusedWindow(window) == control(startButton); }));
    pressKey(window, VK_RETURN);
    auto box = waitForMessageBox(program.processId(), startCaption);
    ASSERT_TRUE(box) << "Enter on the start button starts the service";
    pressMessageBoxButton(box->window, IDCANCEL);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box->window); }));

    focus(control(intervalBox));
    ASSERT_TRUE(waitUntil([&] { return focusedWindow(window) == control(intervalBox); }));
    PostMessageA(control(intervalBox), WM_KEYDOWN, VK_RETURN, 1);
    pressKey(window, VK_TAB);  // handled after the Enter, and only when no box holds the window
    EXPECT_EQ(focusedWindow(window), control(cookiesPathBox));
    EXPECT_FALSE(findTopLevelWindow(program.processId(), "#32770", startCaption))
        << "the service runs: Enter in the interval box does nothing";

    click(control(stopButton));
    ASSERT_TRUE(waitUntil([&] { return IsWindowEnabled(control(startButton)) != FALSE; }));
    focus(control(intervalBox));
    pressKey(window, VK_RETURN);
    box = waitForMessageBox(program.processId(), startCaption);
    ASSERT_TRUE(box) << "stopped: Enter in the interval box starts the service";
    pressMessageBoxButton(box->window, IDCANCEL);
}

TEST_F(MainWindow, StartAndStopPressedFromTheKeyboardHandTheFocusToEachOther) {
    using namespace ids;
    ASSERT_TRUE(waitUntil([&] { return focusedWindow(window) == control(startButton); }));
    pressKey(window, VK_SPACE);
    const auto box = waitForMessageBox(program.processId(), startCaption);
    ASSERT_TRUE(box);
    pressMessageBoxButton(box->window, IDCANCEL);
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(window) == control(stopButton); }))
        << "the box gives the focus back to where Start handed it";
    pressKey(window, VK_SPACE);
    // The focus moves before Stop is disabled: both are waited for.
    EXPECT_TRUE(waitUntil([&] {
        return focusedWindow(window) == control(startButton) &&
               !IsWindowEnabled(control(stopButton));
    }));
}

TEST_F(MainWindow, ShownAgainFromTheTrayTheWindowHasItsFocusBack) {
    using namespace ids;
    focus(control(cachePathBox));
    ASSERT_TRUE(waitUntil([&] { return focusedWindow(window) == control(cachePathBox); }));
    chooseTrayMenuItem(program, hideWindowEntry);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(window); }));
    chooseTrayMenuItem(program, showWindowEntry);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(window) == control(cachePathBox); }))
        << "focused: " << GetDlgCtrlID(focusedWindow(window));
}

TEST_F(MainWindow, AfterAMessageBoxTheWindowIsActiveAgainWithItsFocus) {
    using namespace ids;
    // The warning about a negative interval leaves the interval box ready to be typed over.
    typeInterval(program, "-5");
    auto box = clickStart(program);
    ASSERT_TRUE(box);
    pressMessageBoxButton(box->window, IDOK);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box->window); }));
    // Wine activates the window again, gives back the focus and the program selects the text in
    // steps of their own: wait for all of them, however long a busy machine takes between them.
    DWORD start = 9;
    DWORD end = 9;
    const auto selection = [&] {
        SendMessageA(control(intervalBox), EM_GETSEL, WPARAM(&start), LPARAM(&end));
        return start == 0 && end == 2;
    };
    waitUntil([&] {
        return activeWindow(window) == window && focusedWindow(window) == control(intervalBox) &&
               selection();
    });
    EXPECT_EQ(activeWindow(window), window);
    EXPECT_EQ(focusedWindow(window), control(intervalBox));
    EXPECT_TRUE(selection()) << "all of \"-5\" is selected, not " << start << " to " << end;
    typeInterval(program, "1000");

    // Cancel on the start confirmation: the window stays, active, the focus on a control that
    // takes it (Start is disabled now, so Stop).
    box = clickStart(program);
    ASSERT_TRUE(box);
    pressMessageBoxButton(box->window, IDCANCEL);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box->window); }));
    waitUntil([&] {
        return activeWindow(window) == window && focusedWindow(window) == control(stopButton);
    });
    EXPECT_EQ(activeWindow(window), window);
    EXPECT_EQ(focusedWindow(window), control(stopButton));
}

TEST_F(MainWindow, CloseBoxEndsTheProgramWithExitCodeZero) {
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
}  // namespace crumvex::e2e
