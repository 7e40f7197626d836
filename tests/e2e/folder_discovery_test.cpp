// The three path boxes as the program finds them: filled from the user's shell-folder settings
// and the temporary directory, or showing their failure texts.

#include <gtest/gtest.h>

#include "ids/main_window.h"
#include "folders.h"
#include "main_window.h"
#include "program.h"
#include "registry.h"
#include "suite.h"
#include "ui.h"
#include "wait.h"

namespace crumvex::e2e {
namespace {

// The texts a path box shows when its folder is not found; every case below compares a box with
// them byte for byte.
const std::string cookiesFailure = "未能成功检测到系统Cookies目录...";
const std::string cacheFailure = "未能成功检测到浏览器Cache缓存文件夹所在目录...";
const std::string tempFailure = "未能成功检测到系统临时目录文件夹所在处...";

// Returns the value with its terminating NUL as the last byte, as a string value is stored in the
// registry; text("C:\\x") is five bytes. Cases that store bytes without this keep their end bare.
std::string text(const std::string& value) {
    return std::string(value.c_str(), value.size() + 1);
}

// Expands references with this test process's environment, giving the text the expandable case
// expects the Cookies box to show.
std::string expanded(const char* text) {
    char buffer[MAX_PATH * 2] = {};
    ExpandEnvironmentStringsA(text, buffer, sizeof(buffer));
    return buffer;
}

// One Cookies case: whether the key and the value exist, the registry type and the raw bytes
// written, and the text the Cookies box must show then.
struct StoredValue {
    const char* what;
    bool keyExists;
    bool valueExists;
    DWORD type;
    std::string bytes;
    std::string shown;
};

TEST(FolderDiscovery, ShowsEachShellFolderSettingOrItsFailureText) {
    // Only a non-empty string value gives a path: a number, binary data, several texts, an empty
    // text, an absent value or an absent key all show the failure text. A plain REG_SZ keeps
    // %USERPROFILE% unexpanded.
    const StoredValue cases[] = {
        {"expandable with %USERPROFILE%", true, true, REG_EXPAND_SZ, text("%USERPROFILE%\\Cookies"),
         expanded("%USERPROFILE%\\Cookies")},
        {"plain text keeps the reference", true, true, REG_SZ, text("%USERPROFILE%\\Cookies"),
         "%USERPROFILE%\\Cookies"},
        {"plain text as stored", true, true, REG_SZ, text("D:\\浏览器\\Cookies\\"),
         "D:\\浏览器\\Cookies\\"},
        {"stored without its NUL", true, true, REG_SZ, "C:\\NoTerminator", "C:\\NoTerminator"},
        {"empty", true, true, REG_SZ, text(""), cookiesFailure},
        {"a number", true, true, REG_DWORD, std::string("\x01\x00\x00\x00", 4), cookiesFailure},
        {"binary", true, true, REG_BINARY, "C:\\x", cookiesFailure},
        {"several texts", true, true, REG_MULTI_SZ, std::string("C:\\a\0C:\\b\0\0", 11),
         cookiesFailure},
        {"absent value", true, false, REG_SZ, "", cookiesFailure},
        {"absent key", false, false, REG_SZ, "", cookiesFailure},
    };
    for (const StoredValue& stored : cases) {
        SCOPED_TRACE(stored.what);
        // Each case starts with no key and a fresh program, so nothing of the case before it is
        // left when the boxes are read.
        removeShellFoldersKey();
        if (stored.keyExists) {
            // The Cache value is written whenever the key exists, so the key is there even in the
            // absent-value case, and Cache must stay filled whatever the Cookies value holds.
            setShellFolderText("Cache", "C:\\CacheFolder");
        }
        if (stored.valueExists) {
            setShellFolderValue("Cookies", stored.type, stored.bytes);
        }
        RunningProgram program;
        ASSERT_TRUE(program.mainWindow());
        EXPECT_EQ(windowText(program.control(ids::cookiesPathBox.value)), stored.shown);
        const std::string cache = windowText(program.control(ids::cachePathBox.value));
        EXPECT_EQ(cache, stored.keyExists ? "C:\\CacheFolder" : cacheFailure);
        // The temporary directory with one backslash added, in every case, whatever the registry
        // holds.
        EXPECT_EQ(windowText(program.control(ids::tempPathBox.value)),
                  program.temporaryDirectory() + "\\")
            << "the temporary directory as the platform gives it";
    }
}

// Expandable values with Chinese names: every box shows the whole path or its failure text, never
// a path cut short (which would name a parent folder).
TEST(FolderDiscovery, ChineseExpandableValuesShowWholeOrAsTheirFailureText) {
    // Two expansions of 20,000 characters make over 40,000, past the platform's limit, so that
    // case must show the failure text rather than a path cut short.
    const std::string longName(20000, 'L');
    struct Case {
        const char* what;
        std::string stored;
        std::string shown;
    };
    const Case cases[] = {
        {"the stock value under a Chinese profile",
         "%USERPROFILE%\\AppData\\Roaming\\Microsoft\\Windows\\Cookies",
         "C:\\users\\测试用户\\AppData\\Roaming\\Microsoft\\Windows\\Cookies"},
        {"Chinese names without a reference", "C:\\sb\\测试\\缓存", "C:\\sb\\测试\\缓存"},
        {"a reference followed by Chinese names", "%HOMEDRIVE%\\中文目录\\缓存",
         "C:\\中文目录\\缓存"},
        {"a name whose second byte is a backslash", "%HOMEDRIVE%\\乗\\缓存", "C:\\乗\\缓存"},
        {"a value beyond the platform's limit", "C:\\" + std::string(40000, 'x'), cookiesFailure},
        {"an expansion beyond the platform's limit", "C:\\%LONG_NAME%\\%LONG_NAME%",
         cookiesFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeShellFoldersKey();
        setShellFolderValue("Cookies", REG_EXPAND_SZ, text(c.stored));
        StartOptions options;
        // The program starts with this environment, so %USERPROFILE% becomes the Chinese profile
        // of the first case and %HOMEDRIVE% becomes "C:".
        options.environment = {
            {"USERPROFILE", "C:\\users\\测试用户"}, {"HOMEDRIVE", "C:"}, {"LONG_NAME", longName}};
        RunningProgram program(options);
        ASSERT_TRUE(program.mainWindow());
        EXPECT_EQ(windowText(program.control(ids::cookiesPathBox.value)), c.shown);
    }
}

// Only Cache is broken here: Cookies must still show its folder and the temporary box must not
// show its failure text.
TEST(FolderDiscovery, AnEmptyCacheValueShowsItsFailureTextWhileTheOthersAreFilled) {
    removeShellFoldersKey();
    setShellFolderText("Cookies", "C:\\CookieFolder");
    // A single NUL byte: an expandable value that holds nothing.
    setShellFolderValue("Cache", REG_EXPAND_SZ, text(""));
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());
    EXPECT_EQ(windowText(program.control(ids::cookiesPathBox.value)), "C:\\CookieFolder");
    EXPECT_EQ(windowText(program.control(ids::cachePathBox.value)), cacheFailure);
    EXPECT_NE(windowText(program.control(ids::tempPathBox.value)), tempFailure);
}

TEST(FolderDiscovery, OpenButtonsHandTheBoxTextToTheShellAsItIsNow) {
    const std::string cookies = freshTestFolder("Cookies");
    const std::string typed = freshTestFolder("typed");
    removeShellFoldersKey();
    setShellFolderText("Cookies", cookies);
    // Each folder the shell is asked to open adds a line to this log; deleting it first makes the
    // counts below start at zero.
    const std::string log = suiteVariable("CRUMVEX_E2E_BROWSER_LOG");
    DeleteFileA(log.c_str());
    RunningProgram program;
    ASSERT_TRUE(program.mainWindow());

    click(program.control(ids::openCookiesButton.value));
    // Each click is waited for by its own count, so the log's lines come in the order of the
    // clicks: cookies, typed, temporary.
    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() == 1; }));
    // The second opening names the typed folder, not the one found at start: the button reads the
    // box when it is clicked.
    typePath(program, ids::cookiesPathBox.value, typed);
    click(program.control(ids::openCookiesButton.value));
    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() == 2; }));
    // The temporary directory ends in a backslash, which Wine's quoting turns into a quote.
    click(program.control(ids::openTempButton.value));
    ASSERT_TRUE(waitUntil([&] { return logLines(log).size() == 3; }));
    // The failure text names no folder: the shell opens nothing, and the program says nothing.
    click(program.control(ids::openCacheButton.value));
    // There is nothing to wait for after the Cache click, so half a second gives a wrong opening
    // time to reach the log; the count must still be three.
    Sleep(500);
    const auto opened = logLines(log);
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], cookies);
    EXPECT_EQ(opened[1], typed);
    // Only the start is compared, as the logged line's end differs from the box text.
    EXPECT_TRUE(opened[2].starts_with(program.temporaryDirectory())) << opened[2];
    // "#32770" is the dialog class of a message box; none may be open for the program.
    EXPECT_TRUE(topLevelWindows(program.processId(), "#32770").empty()) << "no message";
}

}  // namespace
}  // namespace crumvex::e2e
