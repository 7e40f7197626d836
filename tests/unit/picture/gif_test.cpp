#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gif_writer.h"
#include "test_support.h"

namespace crumvex::picture {
namespace {

using test::GifFrameParts;
using test::pixelsOf;

constexpr std::uint32_t redRgb = 0xFF0000;
constexpr std::uint32_t limeRgb = 0x00FF00;
constexpr std::uint32_t blueRgb = 0x0000FF;

// See make_fixtures.sh for how the four frames are made.
TEST(Gif, AnimationComposesEveryFrameWithItsDisposal) {
    const auto picture = decodePicture(test::readFixture("animation.gif"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 4);
    EXPECT_EQ(picture->height, 4);
    ASSERT_EQ(picture->frames.size(), 4u);

    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"RRRR", "RRRR", "RRRR", "RRRR"}));
    EXPECT_EQ(picture->frames[0].delayMilliseconds, 200);

    EXPECT_EQ(picture->frames[1].pixels, pixelsOf({"RRRR", "RBBR", "RBBR", "RRRR"}));
    EXPECT_EQ(picture->frames[1].delayMilliseconds, 100);  // stored as 0

    // Frame 2 was disposed to the background: its area is transparent. This frame's
    // transparent pixel at (3,3) shows the red beneath.
    EXPECT_EQ(picture->frames[2].pixels, pixelsOf({"RRRR", "R..R", "R.GG", "RRGR"}));
    EXPECT_EQ(picture->frames[2].delayMilliseconds, 50);

    // Frame 3 was disposed to previous: back to the screen before it.
    EXPECT_EQ(picture->frames[3].pixels, pixelsOf({"WRRR", "R..R", "R..R", "RRRR"}));
    EXPECT_EQ(picture->frames[3].delayMilliseconds, 100);  // stored as 1 centisecond
}

TEST(Gif, InterlacedFixtureRowsLandInPlace) {
    const auto picture = decodePicture(test::readFixture("interlaced.gif"));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->height, 8);
    // Red, lime, blue, yellow, cyan, magenta, white, black.
    const std::uint32_t expected[] = {test::red,  test::lime, test::blue,  0xFFFFFF00,
                                      0xFF00FFFF, 0xFFFF00FF, test::white, test::black};
    for (int y = 0; y < 8; ++y) {
        EXPECT_EQ(test::pixelAt(*picture, 3, y), expected[y]) << "row " << y;
    }
}

class GifInterlace : public testing::TestWithParam<int> {};

// Heights where some of the four passes are empty, or hold a single row.
TEST_P(GifInterlace, EveryRowLandsInPlace) {
    const int height = GetParam();
    std::vector<std::uint32_t> grey;
    std::vector<std::uint8_t> indices;
    for (int row = 0; row < height; ++row) {
        grey.push_back(static_cast<std::uint32_t>(row * 0x0A0A0A));
        indices.push_back(static_cast<std::uint8_t>(row));
    }
    const auto picture = decodePicture(test::gifFile(
        1, height, grey, {{.height = height, .indices = indices, .interlaced = true}}));
    ASSERT_TRUE(picture);
    for (int row = 0; row < height; ++row) {
        EXPECT_EQ(test::pixelAt(*picture, 0, row), 0xFF000000 | grey[row]) << "row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, GifInterlace, testing::Values(1, 2, 3, 4, 5, 8, 9, 17));

TEST(Gif, FramesReachingOutsideTheScreenAreClipped) {
    const auto picture = decodePicture(
        test::gifFile(3, 2, {redRgb, limeRgb, blueRgb},
                      {{.width = 3, .height = 2, .indices = {0, 0, 0, 0, 0, 0}},
                       {.left = 2, .top = 1, .width = 2, .height = 2, .indices = {1, 2, 2, 2}},
                       {.left = 10, .top = 10, .indices = {2}}}));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 3u);
    EXPECT_EQ(picture->frames[1].pixels, pixelsOf({"RRR", "RRG"}));
    EXPECT_EQ(picture->frames[2].pixels, pixelsOf({"RRR", "RRG"}));
}

TEST(Gif, LocalColourTableServesItsFrameOnly) {
    const auto picture = decodePicture(test::gifFile(
        2, 1, {redRgb, limeRgb},
        {{.width = 2, .indices = {0, 1}, .colors = {blueRgb, 0xFFFFFF}}, {.indices = {1}}}));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 2u);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"BW"}));
    EXPECT_EQ(picture->frames[1].pixels, pixelsOf({"GW"}));
}

TEST(Gif, TransparentIndexOfTheFirstFrameStaysTransparent) {
    const auto picture = decodePicture(test::gifFile(
        2, 1, {redRgb, limeRgb}, {{.width = 2, .indices = {0, 1}, .transparentIndex = 1}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"R."}));
}

TEST(Gif, RestoringToPreviousOnTheFirstFrameClearsTheScreen) {
    const auto picture = decodePicture(test::gifFile(
        2, 1, {redRgb, limeRgb},
        {{.width = 2, .indices = {0, 0}, .disposal = DISPOSE_PREVIOUS}, {.indices = {1}}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[1].pixels, pixelsOf({"G."}));
}

// A frame's transparent pixels show what the previous frame's disposal left: inside the area it
// cleared nothing, beside it the frame before.
TEST(Gif, TransparentPixelsShowTheClearedAreaAsClear) {
    const auto picture =
        decodePicture(test::gifFile(3, 1, {redRgb, limeRgb, blueRgb},
                                    {{.width = 3, .indices = {0, 0, 0}},
                                     {.left = 1, .indices = {2}, .disposal = DISPOSE_BACKGROUND},
                                     {.width = 3, .indices = {1, 0, 0}, .transparentIndex = 0}}));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 3u);
    EXPECT_EQ(picture->frames[1].pixels, pixelsOf({"RBR"}));
    EXPECT_EQ(picture->frames[2].pixels, pixelsOf({"G.R"}));
}

TEST(Gif, ShortDelaysPlayAtOneHundredMilliseconds) {
    const std::vector<std::pair<int, int>> centisecondsToMilliseconds{
        {0, 100}, {1, 100}, {2, 20}, {5, 50}, {100, 1000}};
    std::vector<GifFrameParts> frames;
    for (const auto& [centiseconds, milliseconds] : centisecondsToMilliseconds) {
        frames.push_back({.indices = {0}, .delayCentiseconds = centiseconds});
    }
    const auto picture = decodePicture(test::gifFile(1, 1, {redRgb}, frames));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(picture->frames[i].delayMilliseconds, centisecondsToMilliseconds[i].second)
            << centisecondsToMilliseconds[i].first << " centiseconds";
    }
}

TEST(Gif, SingleFrameIsAStillPicture) {
    const auto picture =
        decodePicture(test::gifFile(1, 1, {redRgb}, {{.indices = {0}, .delayCentiseconds = 50}}));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 1u);
    EXPECT_EQ(picture->frames[0].delayMilliseconds, 0);
}

TEST(Gif, BrokenFrameKeepsTheWholeFramesBeforeIt) {
    Bytes bytes = test::readFixture("animation.gif");
    bytes.resize(147);  // inside the third frame's image data
    const auto picture = decodePicture(bytes);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->frames.size(), 2u);
    EXPECT_EQ(picture->frames[1].pixels, pixelsOf({"RRRR", "RBBR", "RBBR", "RRRR"}));
    EXPECT_EQ(picture->frames[1].delayMilliseconds, 100);
}

TEST(Gif, NoWholeFrameIsNothing) {
    Bytes bytes = test::readFixture("animation.gif");
    bytes.resize(60);  // inside the first frame's image data
    EXPECT_FALSE(decodePicture(bytes));
    // Only the screen and the trailer.
    EXPECT_FALSE(decodePicture(test::gifFile(2, 2, {redRgb}, {})));
}

TEST(Gif, FrameLargerThanAnyPictureIsBroken) {
    EXPECT_FALSE(decodePicture(test::gifFile(
        1, 1, {redRgb},
        {{.width = maxSide + 1, .indices = std::vector<std::uint8_t>(maxSide + 1)}})));
}

TEST(Gif, ScreenOutsideTheLimitsIsNothing) {
    const GifFrameParts frame{.indices = {0}};
    EXPECT_FALSE(decodePicture(test::gifFile(0, 1, {redRgb}, {frame})));
    EXPECT_FALSE(decodePicture(test::gifFile(maxSide + 1, 1, {redRgb}, {frame})));
    EXPECT_TRUE(decodePicture(test::gifFile(maxSide, 1, {redRgb}, {frame})));
}

TEST(Gif, FramesTogetherMayNotExceedTheByteLimit) {
    // Each frame is the whole 2048x2048 screen: 16 MiB, so four fit into 64 MiB.
    const auto withFrames = [](std::size_t count) {
        return test::gifFile(2048, 2048, {redRgb},
                             std::vector<GifFrameParts>(count, {.indices = {0}}));
    };
    const auto four = decodePicture(withFrames(4));
    ASSERT_TRUE(four);
    EXPECT_EQ(four->frames.size(), 4u);
    EXPECT_FALSE(decodePicture(withFrames(5)));
}

// A frame record written by hand: its descriptor, a code size of 2 and the image data
// sub-blocks as given, so that it may declare any size.
Bytes frameRecord(int width, int height, const Bytes& subBlocks) {
    test::ByteWriter record;
    record.u8(0x2C).u16(0).u16(0).u16(static_cast<std::uint16_t>(width));
    record.u16(static_cast<std::uint16_t>(height)).u8(0).u8(2).bytes(subBlocks);
    return record.result();
}

// A 1x1 screen with a good 1x1 frame, followed by `count` copies of `record`.
Bytes goodFrameThen(const Bytes& record, std::size_t count) {
    Bytes bytes = test::gifFile(1, 1, {redRgb}, {{.indices = {0}}});
    bytes.pop_back();  // the trailer
    for (std::size_t i = 0; i < count; ++i) {
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    bytes.push_back(0x3B);
    return bytes;
}

struct GifLimitCase {
    std::string name;
    Bytes file;
    std::optional<std::size_t> frames;  // none: refused
};

void PrintTo(const GifLimitCase& c, std::ostream* out) {
    *out << c.name;
}

class GifLimits : public testing::TestWithParam<GifLimitCase> {};

// Limits on the work a file may ask for, beside the bytes it may fill. A file beyond them is
// refused as a whole, not cut short: what it shows would depend on where a limit falls.
TEST_P(GifLimits, WorkIsBounded) {
    const auto picture = decodePicture(GetParam().file);
    ASSERT_EQ(picture.has_value(), GetParam().frames.has_value());
    if (picture) {
        EXPECT_EQ(picture->frames.size(), *GetParam().frames);
    }
}

const Bytes noPixels = frameRecord(0, 0, {0});

// Image data that ends after two codes, so decoding it fails in the first row.
const Bytes brokenData{1, 0x04, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, GifLimits,
    testing::Values(
        GifLimitCase{"1024 frames play", goodFrameThen(noPixels, 1023), 1024},
        GifLimitCase{"1025 frames are too many", goodFrameThen(noPixels, 1024), std::nullopt},
        GifLimitCase{
            "1025 frames of pixels are too many",
            test::gifFile(1, 1, {redRgb}, std::vector<GifFrameParts>(1025, {.indices = {0}})),
            std::nullopt},
        // Without the pixel budget a broken frame would only end the animation.
        GifLimitCase{"a frame of 16384x16384 over a 1x1 screen is refused",
                     goodFrameThen(frameRecord(maxSide, maxSide, brokenData), 1), std::nullopt},
        GifLimitCase{"a broken frame within the pixel budget ends the animation",
                     goodFrameThen(frameRecord(maxSide, 2047, brokenData), 1), 1u},
        GifLimitCase{"one pixel past the pixel budget is refused",
                     goodFrameThen(frameRecord(maxSide, 2048, brokenData), 1), std::nullopt}),
    test::caseName<GifLimitCase>);

}  // namespace
}  // namespace crumvex::picture
