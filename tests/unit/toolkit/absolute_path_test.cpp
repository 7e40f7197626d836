#include "toolkit/absolute_path.h"

#include <gtest/gtest.h>

namespace crumvex {
namespace {

// 乗 is 81 5C in GBK: its second byte is the code of a backslash. 缓存 is BB BA B4 E6.
const std::string joJo = "\x81\x5C";
const std::string cache = "\xBB\xBA\xB4\xE6";
// A two-byte character whose second byte is the code of 'a' (61), and its neighbour with 'A'.
const std::string withSmallA = "\x81\x61";
const std::string withCapitalA = "\x81\x41";

TEST(AbsolutePath, ReadsEachSpellingAsTheFileSystemDoes) {
    struct Case {
        std::string path;
        std::string normal;  // empty: not an absolute path below or at a root
    };
    const Case cases[] = {
        {"C:\\Users\\me\\Cookies", "C:\\Users\\me\\Cookies"},
        {"c:\\users\\me\\cookies\\", "C:\\users\\me\\cookies"},
        {"C:/Users//me/./Cookies/", "C:\\Users\\me\\Cookies"},
        {"C:\\Users\\me\\..\\you\\Cookies", "C:\\Users\\you\\Cookies"},
        {"C:\\..\\..\\Windows", "C:\\Windows"},
        {"C:\\Windows.\\System32 ", "C:\\Windows\\System32"},
        {"C:\\Windows\\...\\System32", "C:\\Windows\\System32"},
        {"C:\\", "C:\\"},
        {"C:\\a\\..", "C:\\"},
        {"\\\\?\\C:\\Users\\me", "C:\\Users\\me"},
        {"\\\\?\\UNC\\server\\share\\me", "\\\\server\\share\\me"},
        {"\\\\server\\share\\me\\Cookies", "\\\\server\\share\\me\\Cookies"},
        {"\\\\server\\share", "\\\\server\\share\\"},
        {"\\\\server\\share\\..\\..", "\\\\server\\share\\"},
        {"//server/share/me", "\\\\server\\share\\me"},
        {"//?/C:/Users", "C:\\Users"},
        {"C:\\sb\\" + joJo + "\\" + cache, "C:\\sb\\" + joJo + "\\" + cache},
        {"C:\\" + joJo + "\\..", "C:\\"},
        // Not absolute, not a folder path, or holding what no name may hold.
        {"", ""},
        {".", ""},
        {"..", ""},
        {"Cookies", ""},
        {"C:", ""},
        {"C:Cookies", ""},
        {"\\Users\\me", ""},
        {"/Users/me", ""},
        {"//./C:/Users", ""},
        {"\\\\server", ""},
        {"\\\\server\\", ""},
        {"\\\\.\\C:\\Users", ""},
        {"\\\\?\\Volume{0}\\Users", ""},
        {"\\??\\C:\\Users", ""},
        {"1:\\Users", ""},
        {"C:\\Users\\*", ""},
        {"C:\\Users\\me?", ""},
        {"C:\\a:b", ""},
        {"C:\\a\tb", ""},
        {"C:\\a|b", ""},
        {"未能成功检测到系统Cookies目录...", ""},
        // Not valid GBK: a lead byte without its second byte, or an undefined byte.
        {"C:\\a\x81", ""},
        {"C:\\a\xFF", ""},
    };
    for (const Case& c : cases) {
        const auto parsed = parseAbsolutePath(c.path);
        EXPECT_EQ(parsed ? parsed->text() : "", c.normal) << c.path;
    }
}

TEST(AbsolutePath, ASecondByteThatLooksLikeAFileNameCharacterIsPartOfItsCharacter) {
    // 81 7C: the second byte has the code of '|', which no name may hold on its own.
    const auto parsed = parseAbsolutePath(
        "C:\\a\x81\x7C"
        "b");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->parts, std::vector<std::string>{"a\x81\x7C"
                                                      "b"});
}

TEST(AbsolutePath, ComparesLettersInEitherCaseButNotTheSecondBytesOfCharacters) {
    const auto parse = [](const std::string& path) { return *parseAbsolutePath(path); };
    EXPECT_TRUE(samePath(parse("c:\\USERS\\Me"), parse("C:\\users\\me\\")));
    EXPECT_TRUE(samePath(parse("\\\\SERVER\\Share\\a"), parse("\\\\server\\share\\A")));
    EXPECT_FALSE(samePath(parse("C:\\" + withSmallA), parse("C:\\" + withCapitalA)));
    EXPECT_FALSE(samePath(parse("C:\\a"), parse("D:\\a")));
    EXPECT_FALSE(samePath(parse("C:\\a"), parse("C:\\a\\b")));
}

TEST(AbsolutePath, KnowsWhatLiesWithinAFolderPartByPart) {
    const auto parse = [](const std::string& path) { return *parseAbsolutePath(path); };
    EXPECT_TRUE(isWithin(parse("C:\\Users\\me\\Desktop"), parse("c:\\users\\ME")));
    EXPECT_TRUE(isWithin(parse("C:\\Users\\me"), parse("C:\\Users\\me")));
    EXPECT_TRUE(isWithin(parse("C:\\Users"), parse("C:\\")));
    EXPECT_FALSE(isWithin(parse("C:\\Users\\meme"), parse("C:\\Users\\me")));
    EXPECT_FALSE(isWithin(parse("C:\\Users"), parse("C:\\Users\\me")));
    EXPECT_FALSE(isWithin(parse("\\\\server\\share\\a"), parse("\\\\server\\other")));
}

}  // namespace
}  // namespace crumvex
