/*
 * Checks readBody, which pulls a body from a BodySource into a piece sink and reports why it
 * stopped: at the end, at webBodyLimit, when the source breaks off, or when the sink refuses.
 * ScriptedBody plays the HTTP client and counts its reads. Kept collects the pieces and compares
 * them with patternAt.
 */
#include "toolkit/internal/web_body.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crumvex {
namespace {

// The pattern repeats every 251 bytes, a length that divides none of the piece sizes used, so a
// dropped, doubled or shifted piece shows up as a mismatch.
std::uint8_t patternAt(std::size_t index) {
    return std::uint8_t(index % 251);
}

// A body of `size` bytes as an HTTP client gives it: at most `held` bytes a time, the pieces it
// holds. It breaks off after `breaksAfter` bytes when that is set. It counts what it was asked.
class ScriptedBody : public BodySource {
  public:
    ScriptedBody(std::size_t size, std::size_t held, std::size_t breaksAfter = SIZE_MAX)
        : size_(size), held_(held), breaksAfter_(breaksAfter) {}

    std::optional<std::size_t> read(std::span<std::uint8_t> into) override {
        ++reads;
        if (given == breaksAfter_) {
            return std::nullopt;
        }
        // Each piece is the smallest of four sizes: the caller's room, what the client holds, what
        // is left of the body, and what is left before the break. Once the body is used up this
        // gives 0, which readBody treats as the end of a whole body.
        const std::size_t count =
            std::min({into.size(), held_, size_ - given, breaksAfter_ - given});
        for (std::size_t i = 0; i < count; ++i) {
            into[i] = patternAt(given + i);
        }
        given += count;
        return count;
    }

    std::size_t given = 0;
    std::size_t reads = 0;

  private:
    std::size_t size_;
    std::size_t held_;
    std::size_t breaksAfter_;
};

struct Kept {
    Bytes bytes;
    bool wholePattern() const {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != patternAt(i)) {
                return false;
            }
        }
        return true;
    }
    BodyPieceSink sink() {
        return [this](ByteView piece) {
            bytes.insert(bytes.end(), piece.begin(), piece.end());
            return true;
        };
    }
};

TEST(WebBody, IsReadToItsEndOrTo16MiBAndNotAByteFurther) {
    struct Case {
        std::size_t size;
        std::size_t held;
        BodyEnd end;
    };
    constexpr std::size_t limit = webBodyLimit;
    const Case cases[] = {
        {0, 8192, BodyEnd::whole},
        {1, 8192, BodyEnd::whole},
        {300, 1, BodyEnd::whole},
        {limit - 1, 8192, BodyEnd::whole},
        {limit, 8192, BodyEnd::limit},
        {limit + 1, 8192, BodyEnd::limit},
        {limit + 1, 3000, BodyEnd::limit},     // pieces that do not divide the limit
        {2 * limit, 1 << 20, BodyEnd::limit},  // a client that holds more than a piece
    };
    EXPECT_EQ(limit, std::size_t{16} * 1024 * 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " bytes, " << c.held << " at a time");
        ScriptedBody body(c.size, c.held);
        Kept kept;
        EXPECT_EQ(readBody(body, kept.sink()), c.end);
        EXPECT_EQ(kept.bytes.size(), std::min(c.size, limit));
        EXPECT_TRUE(kept.wholePattern());
        // For pieces of 3000 with limit + 1 bytes, 5592 pieces fill 16776000 bytes. The last
        // request must then shrink to 1216 bytes to leave the client at exactly the limit.
        EXPECT_EQ(body.given, std::min(c.size, limit)) << "the client was asked for no more";
    }
}

TEST(WebBody, ABodyThatBreaksOffGivesTheBytesUntilThen) {
    ScriptedBody body(10000, 700, 2500);
    Kept kept;
    // Pieces of 700 reach 2100 after three reads. The fourth read gives 400 to make 2500, and the
    // fifth read finds the break.
    EXPECT_EQ(readBody(body, kept.sink()), BodyEnd::brokenOff);
    EXPECT_EQ(kept.bytes.size(), 2500u);
    EXPECT_TRUE(kept.wholePattern());
}

TEST(WebBody, AReadThatWantsNoMoreAsksTheClientForNothingMore) {
    ScriptedBody body(100000, 1000);
    std::size_t pieces = 0;
    // Accepts two pieces and refuses the third, so a fourth read would show that the reader kept
    // asking after the refusal.
    const auto threePieces = [&](ByteView) { return ++pieces < 3; };
    EXPECT_EQ(readBody(body, threePieces), BodyEnd::refused);
    EXPECT_EQ(pieces, 3u);
    EXPECT_EQ(body.reads, 3u);
}

}  // namespace
}  // namespace crumvex
