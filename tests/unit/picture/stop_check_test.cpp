#include <gtest/gtest.h>

#include "test_support.h"

namespace crumvex::picture {
namespace {

// Answers "go on" a number of times, then "stop", and counts the questions.
struct CountingStop {
    std::size_t goOnFor = SIZE_MAX;
    std::size_t asked = 0;

    StopCheck check() {
        return [this] { return ++asked > goOnFor; };
    }
};

// Every decoder asks as it works, and a stop anywhere gives no picture, at once: nothing is asked
// after the stop, so the work it allows ends there.
class StopCheckOfEachDecoder : public testing::TestWithParam<const char*> {};

TEST_P(StopCheckOfEachDecoder, IsAskedAsItWorksAndAStopAnywhereGivesNothing) {
    const Bytes file = test::readFixture(GetParam());
    CountingStop never;
    ASSERT_TRUE(decodePicture(file, never.check()));
    ASSERT_GT(never.asked, 0u) << "the decoder asks";
    for (std::size_t goOnFor = 0; goOnFor < never.asked; ++goOnFor) {
        CountingStop stop{goOnFor};
        EXPECT_FALSE(decodePicture(file, stop.check())) << "stopped after " << goOnFor;
        EXPECT_EQ(stop.asked, goOnFor + 1) << "nothing is asked after the stop";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StopCheckOfEachDecoder,
                         testing::Values("quadrants.jpg", "progressive.jpg", "cmyk.jpg",
                                         "quadrants24.bmp", "indexed4.bmp", "rle8.bmp",
                                         "alpha32.bmp", "rgb.pcx", "palette.pcx", "sizes.ico",
                                         "cursor.cur", "animation.gif", "interlaced.gif"),
                         [](const auto& info) { return test::testName(info.param); });

// A 1x1 GIF whose one frame is nothing but LZW clear codes, `blocks` full sub-blocks of them: no
// pixel ever comes, and each code costs giflib a reset of its whole table.
Bytes clearCodeGif(std::size_t blocks) {
    test::ByteWriter gif;
    gif.bytes({'G', 'I', 'F', '8', '9', 'a'}).u16(1).u16(1).u8(0x80).u8(0).u8(0);
    gif.bytes({0, 0, 0, 0xFF, 0xFF, 0xFF});                // two colours
    gif.u8(0x2C).u16(0).u16(0).u16(1).u16(1).u8(0).u8(2);  // the frame, code size 2
    // The clear code 4 in three bits, eight codes to three bytes: 0x24 0x49 0x92 repeated.
    for (std::size_t block = 0; block < blocks; ++block) {
        gif.u8(255);
        for (int triple = 0; triple < 85; ++triple) {
            gif.bytes({0x24, 0x49, 0x92});
        }
    }
    return gif.u8(0).u8(0x3B).result();
}

TEST(StopCheck, AClearCodeStreamIsWorkTheCheckSeesAndEnds) {
    constexpr std::size_t blocks = 32;
    CountingStop never;
    EXPECT_FALSE(decodePicture(clearCodeGif(blocks), never.check())) << "it holds no pixel";
    EXPECT_GE(never.asked, blocks) << "asked at least once a block, where the work is";

    CountingStop stop{10};
    EXPECT_FALSE(decodePicture(clearCodeGif(blocks), stop.check()));
    EXPECT_EQ(stop.asked, 11u) << "the decoding ends at the stop";
}

TEST(StopCheck, AStopAfterTheLastQuestionLeavesThePicture) {
    const Bytes file = test::readFixture("animation.gif");
    CountingStop never;
    const auto whole = decodePicture(file, never.check());
    ASSERT_TRUE(whole);
    CountingStop justEnough{never.asked};
    const auto again = decodePicture(file, justEnough.check());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->frames.size(), whole->frames.size());
}

}  // namespace
}  // namespace crumvex::picture
