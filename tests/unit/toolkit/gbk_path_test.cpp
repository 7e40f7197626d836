#include "toolkit/internal/gbk_path.h"

#include <gtest/gtest.h>

namespace crumvex {
namespace {

// 乗 is 81 5C in GBK: its second byte is the code of a backslash.
const std::string joJo = "\x81\x5C";

TEST(RegistryName, SplitsAtTheLastBackslashThatIsACharacterOfItsOwn) {
    struct Case {
        std::string text;
        std::string keyPath;
        std::string valueName;
    };
    const Case cases[] = {
        {"Software\\Microsoft\\Cookies", "Software\\Microsoft", "Cookies"},
        {"Cookies", "", "Cookies"},
        {"\\Cookies", "", "Cookies"},
        {"Software\\", "Software", ""},
        {"", "", ""},
        {"Key\\Value" + joJo, "Key", "Value" + joJo},
        {"Key" + joJo + "Name", "", "Key" + joJo + "Name"},
        {"A\\" + joJo + "\\B", "A\\" + joJo, "B"},
        // A lead byte at the very end has no second byte; nothing is read past the text.
        {"A\\B\x81", "A", "B\x81"},
        // 0x80 (the euro sign) and 0xFF are characters of their own, not lead bytes.
        {"Key\x80\\Value", "Key\x80", "Value"},
        {"Key\xFF\\Value", "Key\xFF", "Value"},
    };
    for (const Case& c : cases) {
        const RegistryName name = splitRegistryName(c.text);
        EXPECT_EQ(name.keyPath, c.keyPath) << c.text;
        EXPECT_EQ(name.valueName, c.valueName) << c.text;
    }
}

}  // namespace
}  // namespace crumvex
