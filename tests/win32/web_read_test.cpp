// The web read through the real WinINet against the suite's presence server, which the Wine
// prefix's proxy setting puts behind every address: the body as it ends or at 16 MiB, and the
// bytes that came when the read's time is up. The reads here are given minutes, so that the
// server's answer, never the time, decides what they give.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "about.h"
#include "wait.h"
#include "toolkit/internal/web_body.h"
#include "toolkit/win32/external_functions.h"
#include "toolkit/win32/web_read.h"

namespace crumvex::win32 {
namespace {

constexpr const char* anyAddress = "http://im.example.net/pa?p=2:800012345:50";
constexpr ULONGLONG minutes = 10 * 60'000;

class WebReadThroughWinInet : public testing::Test {
  protected:
    ExternalFunctions externals;
    WinInet api{[this](std::string_view name) {
        const auto address = externals.system(winInetLibrary, name);
        return address ? reinterpret_cast<ExternalAddress>(*address) : nullptr;
    }};

    void TearDown() override { e2e::answerWith("normal"); }

    static std::string pattern(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] = char(i % 251);
        }
        return bytes;
    }
    static bool startsWith(const Bytes& bytes, const std::string& expected) {
        return bytes.size() <= expected.size() &&
               std::equal(bytes.begin(), bytes.end(), expected.begin(),
                          [](std::uint8_t a, char b) { return a == std::uint8_t(b); });
    }
};

TEST_F(WebReadThroughWinInet, TakesTheBodyToItsEndOrTo16MiBAndNoFurther) {
    constexpr std::size_t limit = webBodyLimit;
    for (const std::size_t size :
         {std::size_t{1000}, limit - 1, limit, limit + 1, limit + 4000000}) {
        SCOPED_TRACE(size);
        const std::string body = pattern(size);
        e2e::answerWith("normal", "200 OK", "application/octet-stream", body);
        const ULONGLONG started = GetTickCount64();
        const auto read = WebRead::start(api, anyAddress, started + minutes);
        ASSERT_TRUE(read);
        const Bytes got = read->awaitBody();
        RecordProperty(std::to_string(size) + " bytes: read in ms",
                       int(GetTickCount64() - started));
        EXPECT_EQ(got.size(), std::min(size, limit));
        EXPECT_TRUE(startsWith(got, body));
        EXPECT_EQ(WaitForSingleObject(read->endedEvent(), 60'000), WAIT_OBJECT_0);
    }
}

// A server that stops half-way through the body for a quarter of a minute: at the read's
// deadline, five seconds on, the half that came is the answer; the read's thread ends once its
// wait for the server (as long as the read's time) runs out, and the socket is closed.
TEST_F(WebReadThroughWinInet, AtItsDeadlineAReadGivesTheBytesThatCame) {
    const std::string body = pattern(10000);
    e2e::setPresencePause("15");
    e2e::answerWith("stall-body", "200 OK", "application/octet-stream", body);
    const std::size_t request = e2e::presenceRequests().size() + 1;
    const auto read = WebRead::start(api, anyAddress, GetTickCount64() + 5000);
    ASSERT_TRUE(read);
    const Bytes got = read->awaitBody();
    EXPECT_EQ(got.size(), body.size() / 2);
    EXPECT_TRUE(startsWith(got, body));
    EXPECT_EQ(WaitForSingleObject(read->endedEvent(), 60'000), WAIT_OBJECT_0);
    EXPECT_TRUE(e2e::waitUntil([&] { return e2e::presenceConnections()[request].closedByClient; }));
}

}  // namespace
}  // namespace crumvex::win32
