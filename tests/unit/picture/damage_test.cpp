#include <gtest/gtest.h>

#include "dib_builder.h"
#include "test_support.h"

namespace crumvex::picture {
namespace {

// Files of one picture, where any missing byte is damage. Left out: palette.pcx (cut inside its
// palette it is a valid greyscale file), sizes.ico (its other images stay), and the GIFs (whole
// frames stay; see the GIF tests).
class Truncation : public testing::TestWithParam<const char*> {};

TEST_P(Truncation, EveryShorterFileIsNothing) {
    const Bytes whole = test::readFixture(GetParam());
    ASSERT_TRUE(decodePicture(whole));
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const ByteView prefix(whole.data(), length);
        ASSERT_FALSE(decodePicture(prefix))
            << "cut to " << length << " of " << whole.size() << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Truncation,
                         testing::Values("quadrants.jpg", "progressive.jpg", "grey.jpg", "cmyk.jpg",
                                         "quadrants24.bmp", "indexed4.bmp", "rle8.bmp", "core.bmp",
                                         "alpha32.bmp", "rgb.pcx", "cursor.cur"),
                         [](const auto& info) { return test::testName(info.param); });

// A one-bit BMP: the smallest file for a given size, as each row is one bit per pixel.
Bytes oneBitBmp(std::int32_t width, std::int32_t height) {
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    return test::bmpFile({.width = width,
                          .height = height,
                          .bitsPerPixel = 1,
                          .palette = {0, 0xFFFFFF},
                          .pixels = Bytes(stride * static_cast<std::size_t>(height), 0)});
}

TEST(Limits, SidesUpToTheLimitDecode) {
    EXPECT_TRUE(decodePicture(oneBitBmp(maxSide, 1)));
    EXPECT_TRUE(decodePicture(oneBitBmp(1, maxSide)));
    EXPECT_FALSE(decodePicture(oneBitBmp(maxSide + 1, 1)));
    EXPECT_FALSE(decodePicture(oneBitBmp(1, maxSide + 1)));
}

TEST(Limits, PixelBytesUpToTheLimitDecode) {
    constexpr int rowsInLimit = static_cast<int>(maxDecodedBytes / 4 / maxSide);
    const auto largest = decodePicture(oneBitBmp(maxSide, rowsInLimit));
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->frames[0].pixels.size() * 4, maxDecodedBytes);
    EXPECT_FALSE(decodePicture(oneBitBmp(maxSide, rowsInLimit + 1)));
}

}  // namespace
}  // namespace crumvex::picture
