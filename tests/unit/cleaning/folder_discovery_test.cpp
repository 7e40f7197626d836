#include "cleaning/folder_discovery.h"

#include "support/main_window_fixture.h"

namespace crumvex::testing {
namespace {

using Type = RecordingToolkit::RegistryValue::Type;

const std::string folders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\";
const std::string cookiesFailure = "未能成功检测到系统Cookies目录...";
const std::string cacheFailure = "未能成功检测到浏览器Cache缓存文件夹所在目录...";
const std::string tempFailure = "未能成功检测到系统临时目录文件夹所在处...";

class FolderDiscovery : public MainWindowTest {};

struct RegistryCase {
    const char* what;
    std::optional<RecordingToolkit::RegistryValue> value;
    std::string shown;
};

TEST_F(FolderDiscovery, ShowsTheRegistryTextOrTheFailureTextOfEachSlot) {
    const RegistryCase cases[] = {
        {"expandable",
         {{Type::expandableText, "%USERPROFILE%\\Cookies"}},
         "C:\\users\\li\\Cookies"},
        {"plain text keeps references",
         {{Type::text, "%USERPROFILE%\\Cookies"}},
         "%USERPROFILE%\\Cookies"},
        {"plain text as stored", {{Type::text, "D:\\浏览器\\Cookies\\"}}, "D:\\浏览器\\Cookies\\"},
        {"empty value", {{Type::text, ""}}, cookiesFailure},
        {"number", {{Type::number, "1"}}, cookiesFailure},
        {"binary", {{Type::binary, "ab"}}, cookiesFailure},
        {"several texts", {{Type::multiText, "a"}}, cookiesFailure},
        {"absent", std::nullopt, cookiesFailure},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingToolkit toolkit;
        Program program{toolkit};
        toolkit.environment["USERPROFILE"] = "C:\\users\\li";
        if (c.value) {
            toolkit.registry[folders + "Cookies"] = *c.value;
        }
        toolkit.registry[folders + "Cache"] = {Type::text, "C:\\Cache"};
        toolkit.loadWindow(mainWindowForm(program), Loading::modeless);
        EXPECT_EQ(toolkit.text(ids::cookiesPathBox), c.shown);
        EXPECT_EQ(toolkit.text(ids::cachePathBox), "C:\\Cache") << "slots are independent";
    }
}

TEST_F(FolderDiscovery, FillsTheSlotsInOrderBeforeTheWindowShows) {
    toolkit.registry[folders + "Cookies"] = {Type::text, "C:\\Cookies"};
    toolkit.temporaryDirectoryPath = "";
    toolkit.loadWindow(mainWindowForm(program), Loading::modeless);

    EXPECT_EQ(toolkit.text(ids::cookiesPathBox), "C:\\Cookies");
    EXPECT_EQ(toolkit.text(ids::cachePathBox), cacheFailure);
    EXPECT_EQ(toolkit.text(ids::tempPathBox), tempFailure);
    const std::vector<std::string> expected = {
        "setText cookiesPathBox C:\\Cookies", "setText cachePathBox ",
        "setText cachePathBox " + cacheFailure, "setText tempPathBox ",
        "setText tempPathBox " + tempFailure};
    EXPECT_EQ(toolkit.logged("setText"), expected);
    const auto reads = toolkit.logged("registryText");
    EXPECT_EQ(reads, (std::vector<std::string>{"registryText " + folders + "Cookies",
                                               "registryText " + folders + "Cache"}));
    const auto shown = std::find(toolkit.log.begin(), toolkit.log.end(), "show mainWindow");
    const auto lastFill =
        std::find(toolkit.log.begin(), toolkit.log.end(), "setText tempPathBox " + tempFailure);
    EXPECT_LT(lastFill, shown);
}

TEST_F(FolderDiscovery, OpenButtonsHandTheBoxTextToTheShellAsItIsNow) {
    toolkit.temporaryDirectoryPath = "C:\\Temp\\";
    load();
    toolkit.click(ids::openTempButton);
    toolkit.setText(ids::cookiesPathBox, "E:\\typed by the user");
    toolkit.click(ids::openCookiesButton);
    toolkit.setText(ids::cachePathBox, "");
    toolkit.click(ids::openCacheButton);
    EXPECT_EQ(toolkit.logged("shellOpen"),
              (std::vector<std::string>{"shellOpen C:\\Temp\\", "shellOpen E:\\typed by the user",
                                        "shellOpen "}));
}

}  // namespace
}  // namespace crumvex::testing
