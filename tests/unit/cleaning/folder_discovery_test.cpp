/*
 * Tests how the main window fills its cookies, cache and temporary-directory path boxes, and what
 * it does with them. Each test drives a RecordingToolkit fake through a Program and the main
 * window form. Registry values under the User Shell Folders key and the toolkit's temporary
 * directory path feed the boxes when the window loads. Each test then checks one of three things:
 * what the boxes show, the order of calls in the toolkit's log, or the fake files after a cleaning
 * cycle or an open button.
 */
#include "cleaning/folder_discovery.h"

#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

using Type = RecordingToolkit::RegistryValue::Type;

// Slot names such as Cookies and Cache are appended to this key path to form the registry entries
// the window reads.
const std::string folders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\";
// The failure texts each box shows when its folder cannot be found; the tests compare them
// exactly.
const std::string cookiesFailure = "未能成功检测到系统Cookies目录...";
const std::string cacheFailure = "未能成功检测到浏览器Cache缓存文件夹所在目录...";
const std::string tempFailure = "未能成功检测到系统临时目录文件夹所在处...";

// The tests below use toolkit, program and load() without declaring them, so these come from
// MainWindowTest.
class FolderDiscovery : public MainWindowTest {};

struct RegistryCase {
    const char* what;
    // An empty optional means the Cookies entry is never written to the registry.
    std::optional<RecordingToolkit::RegistryValue> value;
    UnicodeText shown;
};

TEST_F(FolderDiscovery, ShowsTheRegistryTextOrTheFailureTextOfEachSlot) {
    const UnicodeText failure = unicodeText(cookiesFailure);
    const RegistryCase cases[] = {
        {"expandable",
         {{Type::expandableText, "%USERPROFILE%\\Cookies"}},
         u"C:\\users\\li\\Cookies"},
        {"plain text keeps references",
         {{Type::text, "%USERPROFILE%\\Cookies"}},
         u"%USERPROFILE%\\Cookies"},
        {"plain text as stored",
         {{Type::text, utf8(u8"D:\\浏览器\\Cookies\\")}},
         u"D:\\浏览器\\Cookies\\"},
        {"empty value", {{Type::text, ""}}, failure},
        {"number", {{Type::number, "1"}}, failure},
        {"binary", {{Type::binary, "ab"}}, failure},
        {"several texts", {{Type::multiText, "a"}}, failure},
        {"absent", std::nullopt, failure},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingToolkit toolkit;
        Program program{toolkit};
        toolkit.environment["USERPROFILE"] = "C:\\users\\li";
        if (c.value) {
            toolkit.registry[folders + "Cookies"] = *c.value;
        }
        // Every case has a valid Cache entry, which shows that a failed Cookies slot leaves the
        // next slot untouched.
        toolkit.registry[folders + "Cache"] = {Type::text, "C:\\Cache"};
        toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
        EXPECT_EQ(toolkit.path(ids::cookiesPathBox), c.shown) << utf8(c.shown);
        EXPECT_EQ(toolkit.path(ids::cachePathBox), u"C:\\Cache") << "slots are independent";
    }
}

// Every road a path comes by, with names in every script and the letters that a code page would
// turn into look-alikes: the box shows the name as it is written, and the cycle empties that
// folder, never the look-alike beside it.
TEST_F(FolderDiscovery, ANameInAnyScriptIsShownAndCleanedAsItIsWritten) {
    struct Name {
        const char* what;
        std::u8string name;
        std::u8string lookAlike;  // what a code page's best fit would make of it; empty: none
    };
    // lookAlike is created beside the real folder and holds kept.txt, so a path narrowed through a
    // code page would empty the wrong folder and fail the check.
    const Name names[] = {
        {"ASCII", u8"cache", u8""},
        {"Chinese", u8"缓存文件夹", u8""},
        {"Korean", u8"김철수의 캐시", u8""},
        {"an emoji beyond the first plane", u8"\U0001F600 cache", u8""},
        {"best-fit letters", u8"Ðecoy câche x² ªb", u8"Decoy cache x2 ab"},
        {"valid in GBK but not in every code page", u8"Ýpsilon ¤ §", u8"Ypsilon ¤ §"},
    };
    enum class Road { registryText, expandableRegistryText, temporaryDirectory, typed };
    for (const Name& name : names) {
        // Every name goes through all four roads: plain registry text, expandable text through
        // USERPROFILE, the temporary directory shown in the temp box, and text the user types and
        // confirms with Enter.
        for (const Road road : {Road::registryText, Road::expandableRegistryText,
                                Road::temporaryDirectory, Road::typed}) {
            SCOPED_TRACE(std::string(name.what) + ", road " + std::to_string(int(road)));
            RecordingToolkit toolkit;
            Program program{toolkit};
            const std::string folder = "D:\\" + utf8(name.name);
            ControlId box = ids::cachePathBox;
            switch (road) {
                case Road::registryText:
                    toolkit.registry[folders + "Cache"] = {Type::text, folder};
                    break;
                case Road::expandableRegistryText:
                    toolkit.environment["USERPROFILE"] = folder;
                    toolkit.registry[folders + "Cache"] = {Type::expandableText, "%USERPROFILE%"};
                    break;
                case Road::temporaryDirectory:
                    // The temporary directory path ends in a backslash, which is why the check
                    // below accepts the folder with or without one.
                    toolkit.temporaryDirectoryPath = folder + "\\";
                    box = ids::tempPathBox;
                    break;
                case Road::typed:
                    break;
            }
            toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
            if (road == Road::typed) {
                toolkit.userFocus(box);
                toolkit.setPath(box, unicode(folder));
                toolkit.pressEnter(box);
            }
            const Path shown = toolkit.path(box);
            EXPECT_TRUE(shown == unicode(folder) || shown == unicode(folder + "\\")) << utf8(shown);

            // Folders are set only after the path is shown, so display does not depend on
            // existence; assigning the set leaves only the named folder and its look-alike.
            toolkit.existingFolders = {folder};
            toolkit.files[folder + "\\crumb.txt"] = {};
            if (!name.lookAlike.empty()) {
                const std::string lookAlike = "D:\\" + utf8(name.lookAlike);
                toolkit.existingFolders.insert(lookAlike);
                toolkit.files[lookAlike + "\\kept.txt"] = {};
            }
            // Clicking Start and then ticking cleanTimer runs one cleaning cycle.
            toolkit.click(ids::startButton);
            toolkit.tick(ids::cleanTimer);
            EXPECT_FALSE(toolkit.files.contains(folder + "\\crumb.txt")) << "the folder named";
            if (!name.lookAlike.empty()) {
                EXPECT_TRUE(toolkit.files.contains("D:\\" + utf8(name.lookAlike) + "\\kept.txt"))
                    << "never its look-alike";
            }
            // A single GetFile call, on crumb.txt, shows the cycle touched no other file, kept.txt
            // included.
            EXPECT_EQ(toolkit.logged("call GetFile"),
                      std::vector<std::string>{"call GetFile(" + folder + "\\crumb.txt)"});
        }
    }
}

TEST_F(FolderDiscovery, FillsTheSlotsInOrderBeforeTheWindowShows) {
    toolkit.registry[folders + "Cookies"] = {Type::text, "C:\\Cookies"};
    // An empty temporary directory path makes the temp slot fail, as the missing Cache entry makes
    // the cache slot fail.
    toolkit.temporaryDirectoryPath = "";
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);

    EXPECT_EQ(toolkit.path(ids::cookiesPathBox), u"C:\\Cookies");
    EXPECT_EQ(toolkit.text(ids::cachePathBox), cacheFailure);
    EXPECT_EQ(toolkit.text(ids::tempPathBox), tempFailure);
    // Each failed slot first gets an empty path and then its failure text, and the slots are
    // filled cookies, cache, temp.
    const std::vector<std::string> expected = {
        "setPath cookiesPathBox C:\\Cookies", "setPath cachePathBox ",
        "setText cachePathBox " + cacheFailure, "setPath tempPathBox ",
        "setText tempPathBox " + tempFailure};
    std::vector<std::string> both;
    std::copy_if(toolkit.log.begin(), toolkit.log.end(), std::back_inserter(both),
                 [](const std::string& entry) {
                     return entry.starts_with("setPath") || entry.starts_with("setText");
                 });
    EXPECT_EQ(both, expected);
    const auto reads = toolkit.logged("registryText");
    // Only two registry reads happen, because the temp slot comes from the temporary directory
    // path rather than the registry.
    EXPECT_EQ(reads, (std::vector<std::string>{"registryText " + folders + "Cookies",
                                               "registryText " + folders + "Cache"}));
    const auto shown = std::find(toolkit.log.begin(), toolkit.log.end(), "show mainWindow");
    const auto lastFill =
        std::find(toolkit.log.begin(), toolkit.log.end(), "setText tempPathBox " + tempFailure);
    // The last slot's text is set before "show mainWindow", so all slots are filled before the
    // window appears.
    EXPECT_LT(lastFill, shown);
}

TEST_F(FolderDiscovery, OpenButtonsHandTheBoxTextToTheShellAsItIsNow) {
    toolkit.temporaryDirectoryPath = "C:\\Temp\\";
    load();
    // Each open button hands the box's current text to shellOpen unchanged: a trailing backslash,
    // text typed after loading, an empty box and Korean letters all pass through as they are.
    toolkit.click(ids::openTempButton);
    toolkit.setPath(ids::cookiesPathBox, u"E:\\typed by the user");
    toolkit.click(ids::openCookiesButton);
    toolkit.setPath(ids::cachePathBox, u"");
    toolkit.click(ids::openCacheButton);
    const Path korean = u"E:\\김철수";
    toolkit.setPath(ids::cachePathBox, korean);
    toolkit.click(ids::openCacheButton);
    EXPECT_EQ(toolkit.logged("shellOpen"),
              (std::vector<std::string>{"shellOpen C:\\Temp\\", "shellOpen E:\\typed by the user",
                                        "shellOpen ", "shellOpen " + utf8(korean)}));
}

}  // namespace
}  // namespace crumvex::testing
