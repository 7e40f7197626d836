#include "toolkit/internal/terminated_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace crumvex {
namespace {

// How a platform function answers a buffer of `capacity` bytes for a text of `text.size()` bytes
// that it counts as `counted` (characters, for the platform that mixes them up).
struct Platform {
    const char* name;
    std::function<std::uint32_t(const std::string& text, std::size_t counted, char* buffer,
                                std::size_t capacity)>
        answer;
};

const Platform platforms[] = {
    {"reports bytes and writes nothing when short",
     [](const std::string& text, std::size_t, char* buffer, std::size_t capacity) {
         if (text.size() + 1 > capacity) {
             return std::uint32_t(text.size() + 1);
         }
         std::memcpy(buffer, text.c_str(), text.size() + 1);
         return std::uint32_t(text.size() + 1);
     }},
    {"reports characters and cuts without a NUL",
     [](const std::string& text, std::size_t counted, char* buffer, std::size_t capacity) {
         if (text.size() + 1 > capacity) {
             std::memcpy(buffer, text.data(), capacity);
         } else {
             std::memcpy(buffer, text.c_str(), text.size() + 1);
         }
         return std::uint32_t(counted + 1);
     }},
    {"cuts and ends the cut text with a NUL",
     [](const std::string& text, std::size_t, char* buffer, std::size_t capacity) {
         const std::size_t kept = std::min(text.size(), capacity - 1);
         std::memcpy(buffer, text.data(), kept);
         buffer[kept] = '\0';
         return std::uint32_t(kept == text.size() ? text.size() : capacity);
     }},
    {"claims a huge size whatever it wrote",
     [](const std::string& text, std::size_t, char* buffer, std::size_t capacity) {
         const std::size_t kept = std::min(text.size(), capacity - 1);
         std::memcpy(buffer, text.data(), kept);
         buffer[kept] = '\0';
         return std::uint32_t(0xFFFFFFF0u);
     }},
};

std::optional<std::string> read(const Platform& platform, const std::string& text,
                                std::size_t counted, std::size_t limit, std::size_t firstCapacity) {
    return readTerminatedText<char>(
        [&](char* buffer, std::uint32_t capacity) {
            return platform.answer(text, counted, buffer, capacity);
        },
        limit, firstCapacity);
}

TEST(TerminatedText, TakesTheWholeTextWhateverThePlatformReports) {
    // "C:\sb\测试\缓存" is 15 bytes in GBK and 11 characters.
    const std::string chinese = "C:\\sb\\\xB2\xE2\xCA\xD4\\\xBB\xBA\xB4\xE6";
    struct Case {
        std::string text;
        std::size_t counted;
        std::size_t firstCapacity;
    };
    const Case cases[] = {
        {chinese, 11, 12},  // the first buffer holds the characters but not the bytes
        {chinese, 11, 16},  // text and NUL fill the buffer exactly: no room to tell a cut
        {chinese, 11, 2},  {std::string(4000, 'x'), 4000, 256}, {std::string(100, '\xB2'), 50, 64},
    };
    for (const Platform& platform : platforms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(platform.name) + ", " + std::to_string(c.text.size()) +
                         " bytes, first buffer " + std::to_string(c.firstCapacity));
            EXPECT_EQ(read(platform, c.text, c.counted, 32765, c.firstCapacity), c.text);
        }
    }
    // The empty text, from a platform that counts the NUL (others report 0, their failure).
    EXPECT_EQ(read(platforms[0], "", 0, 32765, 2), "");
}

TEST(TerminatedText, ATextBeyondTheLimitOrAFailedCallIsNothing) {
    for (const Platform& platform : platforms) {
        SCOPED_TRACE(platform.name);
        EXPECT_EQ(read(platform, std::string(101, 'x'), 101, 100, 16), std::nullopt);
        EXPECT_EQ(read(platform, std::string(100, 'x'), 100, 100, 16), std::string(100, 'x'))
            << "exactly at the limit";
    }
    const auto failing = [](char*, std::uint32_t) { return std::uint32_t(0); };
    EXPECT_EQ(readTerminatedText<char>(failing, 100), std::nullopt);
}

TEST(TerminatedText, WorksOnWideCharacters) {
    const std::wstring text = L"C:\\users\\\x6D4B\x8BD5\x7528\x6237";
    const auto fill = [&](wchar_t* buffer, std::uint32_t capacity) {
        if (text.size() + 1 > capacity) {
            return std::uint32_t(text.size() + 1);
        }
        std::wmemcpy(buffer, text.c_str(), text.size() + 1);
        return std::uint32_t(text.size() + 1);
    };
    EXPECT_EQ(readTerminatedText<wchar_t>(fill, 32765, 4), text);
}

}  // namespace
}  // namespace crumvex
