// The program under other system code pages than Simplified Chinese's 936: Traditional Chinese
// (950), Western (1252), Japanese (932) and the Unicode option of Windows 10 and 11 (65001). Its
// texts read back as Unicode are its own, character for character, in both windows, the message
// box and the fatal error box, and its menu shows what it shows under 936. Wine takes a
// process's code page from the locale it starts in: the suite runner starts the program in it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "about.h"
#include "folders.h"
#include "ids/about_window.h"
#include "ids/main_window.h"
#include "program.h"
#include "registry.h"
#include "screenshot.h"
#include "suite.h"
#include "tray.h"
#include "ui.h"
#include "wait.h"
#include "wide_files.h"

namespace crumvex::e2e {
namespace {

struct CodePage {
    const char* locale;
    unsigned number;
};

// Starts the program (a Windows path in the suite's folder) in the locale, with the arguments.
void startInLocale(const CodePage& codePage, const std::wstring& program,
                   const std::vector<std::string>& arguments = {}) {
    startFromLinux(codePage.locale, program, arguments);
}

// A visible top-level window of any process with the class and, as Unicode, the caption.
HWND waitForWindow(const wchar_t* className, const std::wstring& caption) {
    HWND found = nullptr;
    waitUntil([&] {
        found = nullptr;
        for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
             window = FindWindowExW(nullptr, window, className, nullptr)) {
            if (IsWindowVisible(window) && windowTextOf(window) == caption) {
                found = window;
            }
        }
        return found != nullptr;
    });
    return found;
}

// The process of a window, opened to wait for its end.
UniqueHandle processOf(HWND window) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    return UniqueHandle{OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id)};
}

std::optional<int> exitCodeOf(HANDLE process) {
    if (WaitForSingleObject(process, 60000) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return int(code);
}

// The text of a message box: its static control's.
std::wstring messageBoxText(HWND box) {
    return windowTextOf(GetDlgItem(box, 0xFFFF));
}

// A copy of the program file in a folder of its own, whose name may be in any script.
std::wstring copyOfProgram(const std::string& file, const std::wstring& folder) {
    createFoldersAt(folder);
    const std::wstring copy = folder + wide(file.substr(file.rfind('\\')));
    CopyFileW(wide(file).c_str(), copy.c_str(), FALSE);
    return copy;
}

class CodePages : public testing::TestWithParam<CodePage> {};

TEST_P(CodePages, TheLocaleGivesThatCodePage) {
    const std::string answer = freshTestFolder("code page") + "\\code page.txt";
    startInLocale(GetParam(),
                  copyOfProgram(probeFile("code_page_probe.exe"), wide(freshTestFolder("probe"))),
                  {answer});
    ASSERT_TRUE(waitUntil([&] { return exists(answer) && !readFileBytes(answer).empty(); }));
    EXPECT_EQ(readFileBytes(answer), std::to_string(GetParam().number));
}

// Started from a folder named in Chinese, as the Downloads folder of a Chinese user name is.
TEST_P(CodePages, TheWindowsAndTheMessageBoxShowTheProgramsOwnTexts) {
    removeShellFoldersKey();
    startInLocale(GetParam(), copyOfProgram(programFile(),
                                            wide(freshTestFolder("downloads")) + L"\\张伟的下载"));
    const HWND window = waitForWindow(L"CrumvexWindow", L"CrumvexV2.0");
    ASSERT_TRUE(window);
    const UniqueHandle process = processOf(window);
    const struct {
        ControlId control;
        const char* text;
    } texts[] = {
        {ids::intervalFrame, "自动清除Cookies时间"},
        {ids::intervalLabel, "请输入自动清理Cookies时间间隔值："},
        {ids::intervalUnitLabel, "毫秒(1000毫秒=1秒)"},
        {ids::intervalBox, "1000"},
        {ids::cookiesLabel, "Cookies："},
        {ids::cacheLabel, "Cache缓存："},
        {ids::tempLabel, "临时目录："},
        {ids::cookiesPathBox, "未能成功检测到系统Cookies目录..."},
        {ids::cachePathBox, "未能成功检测到浏览器Cache缓存文件夹所在目录..."},
        {ids::openCookiesButton, "打开"},
        {ids::openCacheButton, "打开"},
        {ids::openTempButton, "打开"},
        {ids::startButton, "启动服务"},
        {ids::stopButton, "停止服务"},
        {ids::exitButton, "退出"},
    };
    for (const auto& [control, text] : texts) {
        EXPECT_EQ(windowTextOf(findControl(window, control.value)), wide(text)) << control.role;
    }

    // Start with no interval: the warning, under its caption.
    const HWND intervalBox = findControl(window, ids::intervalBox.value);
    focus(intervalBox);
    SendMessageW(intervalBox, WM_SETTEXT, 0, LPARAM(L""));
    click(findControl(window, ids::startButton.value));
    const HWND box = waitForWindow(L"#32770", wide("温馨提示："));
    ASSERT_TRUE(box);
    EXPECT_EQ(messageBoxText(box),
              wide("自动清理的时间间隔必须是大于0的整数（毫秒）。\r\n请重新输入。"));
    pressMessageBoxButton(box, IDOK);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(exitCodeOf(process.get()), 0);
}

TEST_P(CodePages, TheTrayMenuAndTheAboutWindowShowTheProgramsOwnTexts) {
    answerWith("normal");
    startInLocale(GetParam(), copyOfProgram(programFile(), wide(freshTestFolder("program"))));
    const HWND window = waitForWindow(L"CrumvexWindow", L"CrumvexV2.0");
    ASSERT_TRUE(window);
    const UniqueHandle process = processOf(window);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);

    // The menu shows, pixel for pixel, what a menu of the program's captions shows under 936.
    const std::vector<COLORREF> expected =
        popUpMenuPixels({"显示窗口", "-", "隐藏窗口", "-", "检查更新", "-", "关于"});
    ASSERT_FALSE(expected.empty());
    notifyTrayIcon(window, WM_RBUTTONUP, 200, 200);
    const auto menu = waitForPopUpMenu(processId);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(waitUntil([&] { return screenPixels(outerRect(*menu)) == expected; }))
        << "the menu's entries differ from the program's captions";
    PostMessageW(*menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindowVisible(*menu); }));

    notifyTrayIcon(window, WM_RBUTTONUP, 200, 200);
    const auto again = waitForPopUpMenu(processId);
    ASSERT_TRUE(again);
    chooseMenuItem(*again, aboutEntry);
    const HWND about = waitForWindow(L"CrumvexWindow", wide(aboutCaption));
    ASSERT_TRUE(about);
    const struct {
        ControlId control;
        const char* text;
    } texts[] = {
        {ids::headingLabel, "CrumvexV2.0"},
        {ids::supportLabel, "技术支持：Talvo软件工作室"},
        {ids::rightsLabel, "版权所有 (C) 2012-2026 Talvo软件工作室"},
        {ids::marqueeLabel, "Talvo软件 欢迎使用"},
    };
    for (const auto& [control, text] : texts) {
        EXPECT_EQ(windowTextOf(findControl(about, control.value)), wide(text)) << control.role;
    }
    EXPECT_TRUE(
        windowTextOf(findControl(about, ids::webAddressLabel.value)).starts_with(wide("网址：")));
    PostMessageW(about, WM_CLOSE, 0, 0);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(about); }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(exitCodeOf(process.get()), 0);
}

TEST_P(CodePages, TheFatalErrorBoxShowsTheProgramsOwnText) {
    startInLocale(
        GetParam(),
        copyOfProgram(probeFile("missing_library_probe.exe"), wide(freshTestFolder("probe"))),
        {"crumvex-missing.dll", "AnyFunction"});
    const HWND box = waitForWindow(L"#32770", wide("运行时错误"));
    ASSERT_TRUE(box);
    const UniqueHandle process = processOf(box);
    EXPECT_EQ(messageBoxText(box),
              wide("无法调用外部函数：动态链接库\"crumvex-missing.dll\"无法加载，或其中没有函数"
                   "\"AnyFunction\"。"));
    pressMessageBoxButton(box, IDOK);
    EXPECT_EQ(exitCodeOf(process.get()), -1);
}

INSTANTIATE_TEST_SUITE_P(, CodePages,
                         testing::Values(CodePage{"zh_TW.UTF-8", 950},
                                         CodePage{"en_US.UTF-8", 1252},
                                         CodePage{"ja_JP.UTF-8", 932},
                                         CodePage{"hi_IN.UTF-8", 65001}),
                         [](const testing::TestParamInfo<CodePage>& info) {
                             return "CodePage" + std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace crumvex::e2e
