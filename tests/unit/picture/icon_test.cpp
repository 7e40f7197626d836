/*
 * Tests the decoding of icon and cursor files: which directory entry is shown, how the AND mask
 * and 32-bit alpha set transparency, and when a damaged directory or image gives nothing.
 * iconImage builds one image's DIB with test::dibBytes, and test::iconFile wraps the images in a
 * directory. Two fixture files are read from disk as well.
 */
#include <gtest/gtest.h>

#include "dib_builder.h"
#include "test_support.h"

namespace crumvex::picture {
namespace {

using test::pixelAt;
using test::pixelsOf;

// The directory type of an icon; iconFile writes it into the header.
constexpr std::uint16_t iconType = 1;

// An image of an icon: the DIB states twice the height, for the colour rows and then the mask
// rows, both bottom-up and padded to four bytes.
Bytes iconImage(int width, int height, std::uint16_t bitsPerPixel, Bytes colorRows,
                const Bytes& maskRows, std::vector<std::uint32_t> palette = {}) {
    // Colour rows and mask rows share one pixel buffer, which is why the DIB states the doubled
    // height.
    colorRows.insert(colorRows.end(), maskRows.begin(), maskRows.end());
    return test::dibBytes({.width = width,
                           .height = height * 2,
                           .bitsPerPixel = bitsPerPixel,
                           .palette = std::move(palette),
                           .pixels = std::move(colorRows)});
}

// A 1x1 icon image of one opaque palette colour.
Bytes solidImage(std::uint32_t rgb) {
    // Index 0 padded to a four-byte row, and an all-zero mask row, so the single pixel is opaque.
    return iconImage(1, 1, 8, {0, 0, 0, 0}, {0, 0, 0, 0}, {rgb});
}

TEST(Icon, ShowsTheLargestBitmapOfTheFixtures) {
    // sizes.ico holds 16x16, 32x32 and a 256x256 stored as PNG, which is passed over.
    for (const char* name : {"sizes.ico", "cursor.cur"}) {
        // Tags each failure with the fixture it came from.
        SCOPED_TRACE(name);
        const auto picture = test::decodeStill(name, 32, 32);
        ASSERT_TRUE(picture);
        EXPECT_EQ(pixelAt(*picture, 0, 0), test::clear);
        EXPECT_EQ(pixelAt(*picture, 31, 31), test::clear);
        EXPECT_EQ(pixelAt(*picture, 31, 0), test::blue);
        EXPECT_EQ(pixelAt(*picture, 5, 20), test::blue);
    }
}

TEST(Icon, OnlyPngImagesIsNothing) {
    EXPECT_FALSE(decodePicture(test::readFixture("png-only.ico")));
}

// The first stored colour row 0xC0 sets both bits, so palette index 1 (white) fills the bottom
// row. The second, 0x40, gives black then white. Mask 0x80 sets only the first bit of the top row.
TEST(Icon, AndMaskMakesPixelsTransparent) {
    // Bottom row: white white; top row: black white, its first pixel masked.
    const Bytes image = iconImage(2, 2, 1, {0xC0, 0, 0, 0, 0x40, 0, 0, 0},
                                  {0x00, 0, 0, 0, 0x80, 0, 0, 0}, {0x000000, 0xFFFFFF});
    const auto picture = decodePicture(test::iconFile(iconType, {{image}}));
    ASSERT_TRUE(picture);
    // The expected rows run top-down, the reverse of the stored order.
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({".W", "WW"}));
}

TEST(Icon, ThirtyTwoBitAlphaOverridesTheMask) {
    // Pixels are stored blue, green, red, alpha. FF 00 00 80 becomes blue at alpha 0x80,
    // 0x800000FF, and the second pixel is opaque blue. Mask 0xC0 covers both pixels, yet neither
    // is cleared.
    const Bytes image = iconImage(2, 1, 32, {0xFF, 0, 0, 0x80, 0xFF, 0, 0, 0xFF}, {0xC0, 0, 0, 0});
    const auto picture = decodePicture(test::iconFile(iconType, {{image}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, (Pixels{0x800000FF, test::blue}));
}

TEST(Icon, ThirtyTwoBitWithoutAlphaUsesTheMask) {
    // Every alpha byte is zero, so mask 0x40, the second pixel's bit, clears only the second
    // pixel.
    const Bytes image = iconImage(2, 1, 32, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0}, {0x40, 0, 0, 0});
    const auto picture = decodePicture(test::iconFile(iconType, {{image}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"B."}));
}

TEST(Icon, PrefersTheLargestAreaThenTheMostBits) {
    const Bytes small32 = iconImage(1, 1, 32, {0, 0, 0xFF, 0xFF}, {0, 0, 0, 0});
    const Bytes large1 = iconImage(2, 1, 1, {0xC0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0xFFFFFF});
    const Bytes large8 = iconImage(2, 1, 8, {0, 0, 0, 0}, {0, 0, 0, 0}, {0x0000FF});
    // small32 is red, large1 is two white pixels (0xC0), and large8 is two blue ones. The 2x1
    // images beat the 1x1 on area despite its 32 bits, and large8 beats large1 on bit depth.
    const auto picture = decodePicture(test::iconFile(iconType, {{large1}, {large8}, {small32}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"BB"}));
}

TEST(Icon, EntriesOutsideTheFileArePassedOver) {
    // The offset lies far past the end of the file, and tooLong claims 0x10000 bytes from its real
    // offset, also past the end.
    const test::IconEntry outside{solidImage(0x0000FF), 0xFFFFFF00u};
    const test::IconEntry tooLong{solidImage(0x0000FF), std::nullopt, 0x10000u};
    const auto picture =
        decodePicture(test::iconFile(iconType, {outside, {solidImage(0xFF0000)}, tooLong}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"R"}));
    EXPECT_FALSE(decodePicture(test::iconFile(iconType, {outside})));
    EXPECT_FALSE(decodePicture(test::iconFile(iconType, {tooLong})));
}

TEST(Icon, DamagedDirectoriesAndImagesAreNothing) {
    Bytes directoryPastTheEnd = test::iconFile(iconType, {{solidImage(0xFF0000)}});
    // Byte 4 is the low byte of the image count. Nine entries need 6 + 9 * 16 = 150 bytes of
    // directory, but the file holds 74: 6 + 16 + 52 for the image.
    directoryPastTheEnd[4] = 9;  // nine entries, one stored
    EXPECT_FALSE(decodePicture(directoryPastTheEnd));

    // With no mask rows, the pixels fall four bytes short of what the doubled height of 2
    // requires.
    const Bytes withoutMask = iconImage(1, 1, 8, {0, 0, 0, 0}, {}, {0xFF0000});
    EXPECT_FALSE(decodePicture(test::iconFile(iconType, {{withoutMask}})));

    // A run-length compressed image, even at the 1x1 size the other tests use, makes the icon
    // decode to nothing.
    const Bytes runLength = test::dibBytes({.height = 2,
                                            .bitsPerPixel = 8,
                                            .compression = test::biRle8,
                                            .palette = {0},
                                            .pixels = {0, 1}});
    EXPECT_FALSE(decodePicture(test::iconFile(iconType, {{runLength}})));
}

}  // namespace
}  // namespace crumvex::picture
