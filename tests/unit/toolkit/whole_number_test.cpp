/*
 * Checks the whole-number field in three ways. It covers which typed characters the field keeps,
 * and how a text is rewritten to its leading whole number clamped to 32 bits. It also covers when
 * an edit goes ahead as made and when it is replaced at once by the rewritten number.
 */
#include "toolkit/whole_number.h"

#include <gtest/gtest.h>

namespace crumvex {
namespace {

TEST(WholeNumberInput, TypingKeepsDigitsMinusAndControlKeysOnly) {
    // Backspace, Tab, Enter, Esc and the other control keys pass, as do the digits and the minus
    // sign; the neighbours of each range do not.
    for (const unsigned kept :
         {0u, 8u, 9u, 13u, 27u, 31u, unsigned('-'), unsigned('0'), unsigned('5'), unsigned('9')}) {
        EXPECT_TRUE(keepsTypedCharacter(kept)) << kept;
    }
    for (const unsigned refused :
         {32u, unsigned('+'), unsigned(','), unsigned('.'), unsigned('/'), unsigned(':'),
          unsigned('a'), unsigned('Z'), 127u, 0x80u, 0xC8u, 0xFFu}) {
        EXPECT_FALSE(keepsTypedCharacter(refused)) << refused;
    }
}

struct Rewrite {
    const char* text;
    const char* expected;
};

class WholeNumberRewrite : public testing::TestWithParam<Rewrite> {};

TEST_P(WholeNumberRewrite, ReadsTheLeadingWholeNumberClampedTo32Bits) {
    // An empty result stands for no number. Zero is written as empty too, as the "0" and "-0"
    // cases show.
    EXPECT_EQ(rewriteWholeNumber(GetParam().text), GetParam().expected);
}

// Leading whitespace and one sign are skipped, and reading stops at the first non-digit. The value
// is then clamped: "2147483648" becomes 2147483647 and "-2147483649" becomes -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeNumberRewrite,
    testing::Values(Rewrite{"1000", "1000"}, Rewrite{"0012", "12"}, Rewrite{"0", ""},
                    Rewrite{"", ""}, Rewrite{"-", ""}, Rewrite{"+", ""}, Rewrite{"-0", ""},
                    Rewrite{"12-3", "12"}, Rewrite{"-12-3", "-12"}, Rewrite{"--5", ""},
                    Rewrite{"+7", "7"}, Rewrite{" \t\n42", "42"}, Rewrite{"4 2", "4"},
                    Rewrite{"abc", ""}, Rewrite{"2147483647", "2147483647"},
                    Rewrite{"2147483648", "2147483647"}, Rewrite{"-2147483648", "-2147483648"},
                    Rewrite{"-2147483649", "-2147483648"}, Rewrite{"99999999999", "2147483647"},
                    Rewrite{"-99999999999", "-2147483648"},
                    // Beyond 64 bits the read stays at the 64-bit limit before the clamp.
                    Rewrite{"99999999999999999999999999", "2147483647"},
                    Rewrite{"-99999999999999999999999999", "-2147483648"},
                    Rewrite{"9223372036854775807", "2147483647"},
                    Rewrite{"-9223372036854775808", "-2147483648"},
                    Rewrite{"\xC8\xFD\xCA\xAE", ""}));  // 三十 in GBK

// entryResult gives nullopt when the edit may go ahead as made, and otherwise the text that
// replaces the whole entry.
TEST(Entry, AShortEntryIsMadeAsUsualAndALongOneOrOneBeyondTheRangeIsReadAtOnce) {
    const std::string megabyte(1 << 20, '7');
    struct Case {
        const char* what;
        std::string text;
        std::size_t start;
        std::size_t end;
        std::string pasted;
        std::optional<std::string> result;
    };
    // As a worked case, typing 7 after "2147483647" would make 21474836477, which is beyond the
    // range, so the entry is set to the clamped value. Separately, a resulting text one character
    // longer than longestEnteredText is read at once even when its number fits, so "one past the
    // limit" gives 42.
    const Case cases[] = {
        {"short", "1000", 0, 4, "250", std::nullopt},
        {"a minus sign on its own", "", 0, 0, "-", std::nullopt},
        {"the largest number", "214748364", 9, 9, "7", std::nullopt},
        {"one digit too many, typed", "2147483647", 10, 10, "7", "2147483647"},
        {"below the smallest", "-2147483648", 11, 11, "0", "-2147483648"},
        {"leading zeros stay while typed", "000", 3, 3, "12", std::nullopt},
        {"a minus after digits ends the number", "12", 2, 2, "-99999999999", std::nullopt},
        {"exactly at the limit", "", 0, 0, std::string(longestEnteredText - 2, '0') + "42",
         std::nullopt},
        {"one past the limit", "", 0, 0, std::string(longestEnteredText - 1, '0') + "42", "42"},
        {"beyond the range within the limit", "", 0, 0, std::string(longestEnteredText, '5'),
         "2147483647"},
        {"a megabyte of digits", "", 0, 0, megabyte, "2147483647"},
        {"after a minus sign", "-", 1, 1, megabyte, "-2147483648"},
        {"over a selection", "12345", 1, 4, std::string(5000, 'x'), "1"},
        {"letters first", "", 0, 0, "days" + megabyte, ""},
        {"zeros", "", 0, 0, std::string(5000, '0') + "42", "42"},
        // A selection beyond the text is kept within it: the paste goes after the 9.
        {"a selection past the end", "9", 7, 3, megabyte, "2147483647"},
        {"a selection past the end, of letters", "9", 7, 3, std::string(5000, 'x'), "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Over a selection, the kept "1" before it is read with whatever was pasted. Five thousand
        // letters stop the number there, so the result is 1.
        EXPECT_EQ(entryResult(c.text, c.start, c.end, c.pasted), c.result);
    }
}

}  // namespace
}  // namespace crumvex
