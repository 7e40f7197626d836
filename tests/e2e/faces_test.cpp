// What a Chinese Windows user sees: the faces the forms name, every text of both windows drawn
// whole, and both windows whole at 96, 120 and 144 DPI.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "about.h"
#include "ids/about_window.h"
#include "ids/main_window.h"
#include "program.h"
#include "suite.h"
#include "text_ink.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

int advance(const FontRequest& request, const std::string& text) {
    return textInk(request, text).width;
}

// SimSun and LiSu give every character a cell: half the height for an ASCII character, the
// height for a Chinese one. The faces the prefix maps them to must do the same.
int cellWidth(const std::string& gbk, int height) {
    int width = 0;
    for (std::size_t at = 0; at < gbk.size(); ++at) {
        if (static_cast<unsigned char>(gbk[at]) >= 0x81) {
            width += height;
            ++at;
        } else {
            width += height / 2;
        }
    }
    return width;
}

TEST(Faces, TheFormsFacesHaveSimSunsAndLiSusCells) {
    struct Case {
        FontRequest font;
        const char* text;
    };
    const Case cases[] = {
        {{"宋体", 14}, "请输入自动清理Cookies时间间隔值："},
        {{"宋体", 14}, "毫秒(1000毫秒=1秒)"},
        {{"宋体", 16}, "技术支持：Talvo软件工作室"},
        {{"宋体", 16}, "网址：http://www.talvo.example"},
        {{"新宋体", 16}, "Talvo软件 欢迎使用"},
        {{"隶书", 14}, "版权所有 (C) 2012-2026 Talvo软件工作室"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.face + " " + c.text);
        EXPECT_EQ(advance(c.font, c.text), cellWidth(c.text, c.font.pixelHeight));
    }
    EXPECT_EQ(advance({"宋体", 14}, "毫秒(1000毫秒=1秒)"), 126) << "wider than its label of 124";
}

TEST(Faces, ThePlatformsOwnTextsKeepASansFace) {
    for (const char* face : {"MS Shell Dlg", "SimSun", "Tahoma"}) {
        SCOPED_TRACE(face);
        EXPECT_LT(advance({face, 12}, "iiiiiiii"), advance({face, 12}, "MMMMMMMM"))
            << "a proportional face, not the Song face's cells";
    }
}

struct Drawn {
    int id;
    FontRequest font;
    bool centred;
    bool slides = false;  // the sliding welcome line
};

const Drawn mainWindowTexts[] = {
    {ids::intervalLabel.value, {"宋体", 14}, false},
    {ids::intervalUnitLabel.value, {"宋体", 14}, false},
    {ids::cookiesLabel.value, {}, false},
    {ids::cacheLabel.value, {}, false},
    {ids::tempLabel.value, {}, false},
    {ids::startButton.value, {}, true},
    {ids::stopButton.value, {}, true},
    {ids::exitButton.value, {}, true},
    {ids::openCookiesButton.value, {}, true},
    {ids::openCacheButton.value, {}, true},
    {ids::openTempButton.value, {}, true},
};

const Drawn aboutWindowTexts[] = {
    {ids::headingLabel.value, {"宋体", 16, true}, false},
    {ids::supportLabel.value, {"宋体", 16}, false},
    {ids::webAddressLabel.value, {"宋体", 16}, false},
    {ids::rightsLabel.value, {"隶书", 14}, false},
    {ids::marqueeLabel.value, {"宋体", 21, true}, true, true},
};

// The text's ink shows in every column, also where it reaches past the control's edges, once
// the window has painted it (which a busy machine may put off for a while).
void expectWhole(HWND control, const Drawn& drawn) {
    const std::string text = windowText(control);
    SCOPED_TRACE(text);
    const TextInk ink = textInk(drawn.font, text);
    ASSERT_FALSE(ink.inkColumns.empty());
    const RECT place = outerRect(control);
    std::optional<int> left;
    std::vector<int> missing;
    const auto drawnWhole = [&] {
        left = drawn.centred ? (place.left + place.right) / 2 - ink.width / 2 : place.left;
        if (drawn.slides) {
            // Painted by its band wherever the line stands now: found in the band's picture.
            RECT band;
            GetClientRect(GetParent(control), &band);
            MapWindowPoints(GetParent(control), nullptr, reinterpret_cast<POINT*>(&band), 2);
            band.top = place.top;
            band.bottom = place.bottom;
            left = findText(ink, band);
        }
        missing = left ? missingInk(ink, *left, place) : std::vector<int>{};
        return left && missing.empty();
    };
    waitUntil(drawnWhole);
    ASSERT_TRUE(left) << "the sliding text is nowhere in its band";
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << ink.inkColumns.size()
                                 << " columns missing, the first at " << missing.front();
}

// Every control lies inside its parent's client area.
void expectWholeWindow(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT client;
        GetClientRect(GetParent(child), &client);
        const RECT place = placeInParent(child);
        EXPECT_GE(place.left, client.left) << GetDlgCtrlID(child);
        EXPECT_GE(place.top, client.top) << GetDlgCtrlID(child);
        EXPECT_LE(place.right, client.right) << GetDlgCtrlID(child);
        EXPECT_LE(place.bottom, client.bottom) << GetDlgCtrlID(child);
        expectWholeWindow(child);
    }
}

// The screen's DPI for the programs started from now on.
class ScreenDpi {
  public:
    explicit ScreenDpi(DWORD dpi) { set(dpi); }
    ~ScreenDpi() { set(96); }
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

  private:
    static void set(DWORD dpi) {
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_SET_VALUE,
                        nullptr, &key, nullptr);
        RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                       sizeof(dpi));
        RegCloseKey(key);
    }
};

TEST(Faces, EveryTextOfBothWindowsIsDrawnWholeAtEveryDpi) {
    answerWith("normal");
    for (const DWORD dpi : {96u, 120u, 144u}) {
        SCOPED_TRACE(dpi);
        const ScreenDpi screen(dpi);
        RunningProgram program;
        const HWND window = program.mainWindow();
        ASSERT_TRUE(window);
        expectWholeWindow(window);
        for (const Drawn& drawn : mainWindowTexts) {
            expectWhole(program.control(drawn.id), drawn);
        }
        const HWND about = openAboutWindow(program);
        ASSERT_TRUE(about);
        expectWholeWindow(about);
        for (const Drawn& drawn : aboutWindowTexts) {
            expectWhole(findControl(about, drawn.id), drawn);
        }
    }
}

}  // namespace
}  // namespace crumvex::e2e
