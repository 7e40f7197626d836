#include "toolkit/absolute_path.h"

#include <gtest/gtest.h>

#include "support/test_text.h"

namespace crumvex {
namespace {

using testing::utf8;

TEST(AbsolutePath, ReadsEachSpellingAsTheFileSystemDoes) {
    struct Case {
        Path path;
        Path normal;  // empty: not an absolute path below or at a root
    };
    const Case cases[] = {
        {u"C:\\Users\\me\\Cookies", u"C:\\Users\\me\\Cookies"},
        {u"c:\\users\\me\\cookies\\", u"C:\\users\\me\\cookies"},
        {u"C:/Users//me/./Cookies/", u"C:\\Users\\me\\Cookies"},
        {u"C:\\Users\\me\\..\\you\\Cookies", u"C:\\Users\\you\\Cookies"},
        {u"C:\\..\\..\\Windows", u"C:\\Windows"},
        {u"C:\\Windows.\\System32 ", u"C:\\Windows\\System32"},
        {u"C:\\Windows\\...\\System32", u"C:\\Windows\\System32"},
        {u"C:\\", u"C:\\"},
        {u"C:\\a\\..", u"C:\\"},
        {u"\\\\?\\C:\\Users\\me", u"C:\\Users\\me"},
        {u"\\\\?\\UNC\\server\\share\\me", u"\\\\server\\share\\me"},
        {u"\\\\server\\share\\me\\Cookies", u"\\\\server\\share\\me\\Cookies"},
        {u"\\\\server\\share", u"\\\\server\\share\\"},
        {u"\\\\server\\share\\..\\..", u"\\\\server\\share\\"},
        {u"//server/share/me", u"\\\\server\\share\\me"},
        {u"//?/C:/Users", u"C:\\Users"},
        // Every name as it is written, in any script.
        {u"C:\\用户\\张伟\\缓存", u"C:\\用户\\张伟\\缓存"},
        {u"C:\\Users\\김철수\\AppData", u"C:\\Users\\김철수\\AppData"},
        {u"C:\\Temp\\\U0001F600 files", u"C:\\Temp\\\U0001F600 files"},
        {u"C:\\Ðecoy\\câche\\x²", u"C:\\Ðecoy\\câche\\x²"},
        {u"C:\\lone \xD800 half", u"C:\\lone \xD800 half"},
        {u"C:\\用户\\..", u"C:\\"},
        // Not absolute, not a folder path, or holding what no name may hold.
        {u"", u""},
        {u".", u""},
        {u"..", u""},
        {u"Cookies", u""},
        {u"C:", u""},
        {u"C:Cookies", u""},
        {u"\\Users\\me", u""},
        {u"/Users/me", u""},
        {u"//./C:/Users", u""},
        {u"\\\\server", u""},
        {u"\\\\server\\", u""},
        {u"\\\\.\\C:\\Users", u""},
        {u"\\\\?\\Volume{0}\\Users", u""},
        {u"\\??\\C:\\Users", u""},
        {u"1:\\Users", u""},
        {u"Ç:\\Users", u""},
        {u"C:\\Users\\*", u""},
        {u"C:\\Users\\me?", u""},
        {u"C:\\a:b", u""},
        {u"C:\\a\tb", u""},
        {u"C:\\a|b", u""},
        {Path(u"C:\\a") + u'\0' + u"b", u""},
        {unicodeText("未能成功检测到系统Cookies目录..."), u""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseAbsolutePath(c.path);
        EXPECT_EQ(parsed ? parsed->text() : Path{}, c.normal) << utf8(c.path);
    }
}

TEST(AbsolutePath, ComparesLatinLettersInEitherCaseAndEveryOtherCharacterAsItIs) {
    const auto parse = [](const Path& path) { return *parseAbsolutePath(path); };
    EXPECT_TRUE(samePath(parse(u"c:\\USERS\\Me"), parse(u"C:\\users\\me\\")));
    EXPECT_TRUE(samePath(parse(u"\\\\SERVER\\Share\\a"), parse(u"\\\\server\\share\\A")));
    EXPECT_TRUE(samePath(parse(u"C:\\用户\\张伟"), parse(u"c:\\用户\\张伟")));
    EXPECT_FALSE(samePath(parse(u"C:\\a"), parse(u"D:\\a")));
    EXPECT_FALSE(samePath(parse(u"C:\\a"), parse(u"C:\\a\\b")));
    // A look-alike is another name: each of these is a folder of its own.
    for (const auto& [written, lookAlike] : {std::pair<Path, Path>{u"Ðecoy", u"Decoy"},
                                             {u"câche", u"cache"},
                                             {u"Ýpsilon", u"Ypsilon"},
                                             {u"x²", u"x2"},
                                             {u"ªb", u"ab"}}) {
        EXPECT_FALSE(samePath(parse(u"C:\\" + written), parse(u"C:\\" + lookAlike)))
            << utf8(written);
    }
}

TEST(AbsolutePath, KnowsWhatLiesWithinAFolderPartByPart) {
    const auto parse = [](const Path& path) { return *parseAbsolutePath(path); };
    EXPECT_TRUE(isWithin(parse(u"C:\\Users\\me\\Desktop"), parse(u"c:\\users\\ME")));
    EXPECT_TRUE(isWithin(parse(u"C:\\Users\\me"), parse(u"C:\\Users\\me")));
    EXPECT_TRUE(isWithin(parse(u"C:\\Users"), parse(u"C:\\")));
    const Path koreanProfile = u"C:\\Users\\김철수";  // outside the checks: GBK has no Hangul
    EXPECT_TRUE(isWithin(parse(koreanProfile + u"\\Documents"), parse(koreanProfile)));
    EXPECT_FALSE(isWithin(parse(u"C:\\Users\\meme"), parse(u"C:\\Users\\me")));
    EXPECT_FALSE(isWithin(parse(u"C:\\Users"), parse(u"C:\\Users\\me")));
    EXPECT_FALSE(isWithin(parse(u"\\\\server\\share\\a"), parse(u"\\\\server\\other")));
}

TEST(AbsolutePath, AnEntrysPathIsTheFoldersWithItsNameAsItIs) {
    EXPECT_EQ(entryPath(u"C:\\a", u"b"), u"C:\\a\\b");
    EXPECT_EQ(entryPath(u"C:\\", u"b"), u"C:\\b");
    const Path emoji = u"\U0001F600.txt";
    EXPECT_EQ(entryPath(u"C:\\Temp", emoji), u"C:\\Temp\\" + emoji);
    EXPECT_EQ(entryPath(u"relative", u"b"), u"");
}

}  // namespace
}  // namespace crumvex
