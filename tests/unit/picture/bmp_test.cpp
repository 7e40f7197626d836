/*
 * Tests decodePicture on BMP data, both from fixture files and from files that test::bmpFile
 * builds from DibParts (width, height, bits per pixel, compression, masks, palette, pixel bytes,
 * header size). Decoded pixels are compared as 32-bit values with alpha in the top byte, then red,
 * green and blue; for example, the stored bytes 30 20 10 in blue, green, red order give
 * 0xFF102030. The cases cover the header kinds, row padding and direction, palettes, channel masks
 * and run-length codes. They end with damaged files that must decode to nothing, each one a single
 * change from a reference file that does decode.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "dib_builder.h"
#include "test_support.h"

namespace crumvex::picture {
namespace {

using test::pixelAt;

TEST(Bmp, DecodesTheFixturesOfEveryLayout) {
    // 24-bit, 4-bit palette, 8-bit run-length encoded, and the core header.
    for (const char* name : {"quadrants24.bmp", "indexed4.bmp", "rle8.bmp", "core.bmp"}) {
        SCOPED_TRACE(name);
        // Each fixture is a 16x16 picture of the same four colored quadrants, whatever its layout.
        const auto picture = test::decodeStill(name, 16, 16);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->frames[0].pixels, test::quadrants());
    }
}

TEST(Bmp, KeepsStraightAlphaOf32BitBitfields) {
    const auto picture = decodePicture(test::readFixture("alpha32.bmp"));
    ASSERT_TRUE(picture);
    // The pixel at (3,3) keeps full red, FF0000, in its color bits rather than being scaled by its
    // alpha of about 128.
    const std::uint32_t halfRed = pixelAt(*picture, 3, 3);
    EXPECT_EQ(halfRed & 0x00FFFFFF, 0x00FF0000u);  // not premultiplied
    EXPECT_NEAR(static_cast<int>(halfRed >> 24), 128, 1);
    EXPECT_EQ(pixelAt(*picture, 12, 3), test::lime);
    EXPECT_EQ(pixelAt(*picture, 12, 12), test::white);
}

TEST(Bmp, NegativeHeightStoresRowsTopDown) {
    // One pixel per row, three bytes padded to four: the first row is blue 0, green 0, red FF,
    // giving red; the second is lime. A negative height puts the first stored row at the top, y =
    // 0.
    const auto picture = decodePicture(
        test::bmpFile({.width = 1, .height = -2, .pixels = {0, 0, 0xFF, 0, 0, 0xFF, 0, 0}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0), test::red);
    EXPECT_EQ(pixelAt(*picture, 0, 1), test::lime);
}

TEST(Bmp, OneBitRowsArePaddedToFourBytes) {
    // Nine pixels per row need two bytes, padded to four; the bottom row comes first.
    const auto picture = decodePicture(test::bmpFile({.width = 9,
                                                      .height = 2,
                                                      .bitsPerPixel = 1,
                                                      .palette = {0x000000, 0xFFFFFF},
                                                      .pixels = {0x80, 0x80, 0, 0,  //
                                                                 0x00, 0x00, 0, 0}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0), test::black);
    EXPECT_EQ(pixelAt(*picture, 0, 1), test::white);
    EXPECT_EQ(pixelAt(*picture, 1, 1), test::black);
    EXPECT_EQ(pixelAt(*picture, 8, 1), test::white);
}

TEST(Bmp, IndexPastAShortPaletteIsBlack) {
    // colorsUsed 1 leaves a palette of red only, so index 7 reads past it and must come out black,
    // not as bytes from the data that follows.
    const auto picture = decodePicture(test::bmpFile({.width = 2,
                                                      .bitsPerPixel = 8,
                                                      .colorsUsed = 1,
                                                      .palette = {0xFF0000},
                                                      .pixels = {0, 7, 0, 0}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0), test::red);
    EXPECT_EQ(pixelAt(*picture, 1, 0), test::black);
}

// One channel-mask case: the parts of a one-pixel file and the pixel expected at (0,0).
struct MaskCase {
    const char* name;
    test::DibParts parts;
    std::uint32_t expected;
};

// Used by googletest to print the case by its name.
void PrintTo(const MaskCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpMasks : public testing::TestWithParam<MaskCase> {};

// Red, green and blue, and alpha when a mask gives it, are each scaled from their mask width to
// eight bits.
TEST_P(BmpMasks, ScaleEachChannelToEightBits) {
    const auto picture = decodePicture(test::bmpFile(GetParam().parts));
    ASSERT_TRUE(picture);
    EXPECT_EQ(pixelAt(*picture, 0, 0), GetParam().expected);
}

// One pixel per case, its row padded to four bytes.
INSTANTIATE_TEST_SUITE_P(
    Pixels, BmpMasks,
    testing::Values(MaskCase{"16-bit 555 by default",
                             {.bitsPerPixel = 16,
                              .pixels = {0x1F, 0x7C, 0, 0}},  // 0x7C1F: red and blue
                             0xFFFF00FF},
                    MaskCase{"16-bit 565 bitfields",
                             {.bitsPerPixel = 16,
                              .compression = test::biBitfields,
                              .masks = {0xF800, 0x07E0, 0x001F},
                              .pixels = {0x00, 0x04, 0, 0}},  // green 32 of 63
                             0xFF008100},
                    MaskCase{"32-bit with an all-zero alpha byte is opaque",
                             {.bitsPerPixel = 32, .pixels = {0x30, 0x20, 0x10, 0x00}},
                             0xFF102030},
                    MaskCase{"32-bit with alpha",
                             {.bitsPerPixel = 32, .pixels = {0x30, 0x20, 0x10, 0x40}},
                             0x40102030},
                    MaskCase{"32-bit bitfields in a 40-byte header have no alpha",
                             {.bitsPerPixel = 32,
                              .compression = test::biBitfields,
                              .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                              .pixels = {0x30, 0x20, 0x10, 0x40}},
                             0xFF302010},
                    MaskCase{"alpha mask of the 56-byte header",
                             {.headerSize = 56,
                              .bitsPerPixel = 32,
                              .compression = test::biBitfields,
                              .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
                              .pixels = {0x30, 0x20, 0x10, 0x40}},
                             0x40102030},
                    MaskCase{"alpha mask of the V4 header",
                             {.headerSize = 108,
                              .bitsPerPixel = 16,
                              .compression = test::biBitfields,
                              .masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
                              .pixels = {0x0F, 0x80, 0, 0}},  // 0x800F: alpha 8 of 15, blue full
                             0x880000FF}),
    test::caseName<MaskCase>);

// Bottom row, y = 2: literal 1 2 1 in two bytes gives red, lime, red. End of line moves to y = 1,
// where a run of two index-2 pixels draws lime twice. The delta 0, 1 moves up to y = 0 while
// staying at x = 2, where a run of one draws red. End of bitmap stops the codes, and every pixel
// never reached stays clear.
TEST(Bmp, RunLengthCodesDrawSkipAndStop) {
    // Four bits per pixel, 4x3, bottom row first. Pixels no code reaches stay transparent.
    const auto picture = decodePicture(test::bmpFile({.width = 4,
                                                      .height = 3,
                                                      .bitsPerPixel = 4,
                                                      .compression = test::biRle4,
                                                      .palette = {0x000000, 0xFF0000, 0x00FF00},
                                                      .pixels = {
                                                          0, 3, 0x12, 0x10,  // literal 1 2 1
                                                          0, 0,              // end of line
                                                          2, 0x22,           // run 2 2
                                                          0, 2, 0, 1,        // delta: up a row
                                                          1, 0x10,           // 1
                                                          0, 1,              // end of bitmap
                                                      }}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels,
              (Pixels{test::clear, test::clear, test::red, test::clear,  //
                      test::lime, test::lime, test::clear, test::clear,  //
                      test::red, test::lime, test::red, test::clear}));  //
}

TEST(Bmp, RunsPastTheRowEndAreClipped) {
    // A run of 5 of index 0 on a two-pixel row draws only two red pixels, then 0, 1 ends the
    // bitmap.
    const auto picture = decodePicture(test::bmpFile({.width = 2,
                                                      .bitsPerPixel = 8,
                                                      .compression = test::biRle8,
                                                      .palette = {0xFF0000},
                                                      .pixels = {5, 0, 0, 1}}));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, (Pixels{test::red, test::red}));
}

// A literal run fills a whole number of 16-bit words: after an odd number of bytes comes a byte
// of padding, which is no code.
TEST(Bmp, AnOddLiteralRunIsFollowedByItsPaddingByte) {
    // Every case must decode to red, lime, red, lime, lime, lime on one six-pixel row. In the
    // first case, the literal of 3 bytes is followed by a 0 pad; if that pad were read as an
    // escape, then 0, 3 would start a new literal. In the 4-bit five-pixel case, the nibbles 1 2 1
    // 2 2 take three bytes, then comes a pad, then a run of one whose first nibble is 2. The
    // even-length cases have no pad.
    struct Case {
        const char* what;
        std::uint16_t bitsPerPixel;
        Bytes codes;
    };
    const Case cases[] = {
        {"eight bits, three pixels in three bytes and a pad", 8, {0, 3, 1, 2, 1, 0, 3, 2, 0, 1}},
        {"eight bits, four pixels in four bytes", 8, {0, 4, 1, 2, 1, 2, 2, 2, 0, 1}},
        {"four bits, five pixels in three bytes and a pad",
         4,
         {0, 5, 0x12, 0x12, 0x20, 0, 1, 0x20, 0, 1}},
        {"four bits, three pixels in two bytes", 4, {0, 3, 0x12, 0x10, 3, 0x22, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = decodePicture(
            test::bmpFile({.width = 6,
                           .bitsPerPixel = c.bitsPerPixel,
                           .compression = c.bitsPerPixel == 8 ? test::biRle8 : test::biRle4,
                           .palette = {0x000000, 0xFF0000, 0x00FF00},
                           .pixels = c.codes}));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->frames[0].pixels, test::pixelsOf({"RGRGGG"}));
    }
}

// The file is built by a function, so each case makes its bytes only when it runs.
struct RefusalCase {
    const char* name;
    std::function<Bytes()> file;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

class BmpRefusals : public testing::TestWithParam<RefusalCase> {};

// Any damaged file must give no picture at all, not a partial one.
TEST_P(BmpRefusals, GiveNothing) {
    EXPECT_FALSE(decodePicture(GetParam().file()));
}

// A valid 2x2 24-bit file, changed by each case.
test::DibParts valid() {
    return {.width = 2, .height = 2, .pixels = Bytes(16, 0x80)};
}

// Builds the file from the reference parts with a single change applied.
Bytes changed(const std::function<void(test::DibParts&)>& change) {
    auto parts = valid();
    change(parts);
    return test::bmpFile(parts);
}

// A two-pixel, one-row 8-bit run-length file with a one-color palette; only the codes vary.
Bytes rle8(Bytes codes) {
    return test::bmpFile({.width = 2,
                          .bitsPerPixel = 8,
                          .compression = test::biRle8,
                          .palette = {0xFF0000},
                          .pixels = std::move(codes)});
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, BmpRefusals,
    testing::Values(
        RefusalCase{"pixels one byte short",
                    [] { return changed([](auto& s) { s.pixels.resize(13); }); }},
        RefusalCase{"pixel offset past the end", [] { return test::bmpFile(valid(), 1000); }},
        RefusalCase{"pixel offset inside the header", [] { return test::bmpFile(valid(), 20); }},
        RefusalCase{"palette past the end",
                    [] {
                        // 200 palette entries need more bytes than the file holds.
                        return changed([](auto& s) {
                            s.bitsPerPixel = 8;
                            s.colorsUsed = 200;
                            s.pixels = Bytes(8, 0);
                        });
                    }},
        RefusalCase{"header cut short",
                    [] {
                        auto bytes = test::bmpFile(valid());
                        // 30 bytes stop inside the 40-byte info header, which follows the 14-byte
                        // file header.
                        bytes.resize(30);
                        return bytes;
                    }},
        RefusalCase{"unknown header size",
                    [] { return changed([](auto& s) { s.headerSize = 64; }); }},
        RefusalCase{"width zero", [] { return changed([](auto& s) { s.width = 0; }); }},
        RefusalCase{"width negative", [] { return changed([](auto& s) { s.width = -2; }); }},
        RefusalCase{"height zero", [] { return changed([](auto& s) { s.height = 0; }); }},
        RefusalCase{"huge width", [] { return changed([](auto& s) { s.width = 0x7FFFFFFF; }); }},
        RefusalCase{"most negative height",
                    [] {
                        // The most negative 32-bit height has no positive counterpart to turn it
                        // into a row count.
                        return changed(
                            [](auto& s) { s.height = std::numeric_limits<std::int32_t>::min(); });
                    }},
        RefusalCase{"2 bits per pixel",
                    [] { return changed([](auto& s) { s.bitsPerPixel = 2; }); }},
        RefusalCase{"embedded JPEG",
                    [] { return changed([](auto& s) { s.compression = test::biJpeg; }); }},
        RefusalCase{"run-length 8 on 24 bits",
                    [] { return changed([](auto& s) { s.compression = test::biRle8; }); }},
        RefusalCase{"bitfields on 24 bits",
                    [] {
                        return changed([](auto& s) {
                            s.compression = test::biBitfields;
                            s.masks = {0xFF0000, 0xFF00, 0xFF};
                        });
                    }},
        RefusalCase{"mask with a gap",
                    [] {
                        // 0xF0F000 has a gap between its set bits, so the red mask is not one
                        // contiguous field.
                        return changed([](auto& s) {
                            s.bitsPerPixel = 32;
                            s.compression = test::biBitfields;
                            s.masks = {0xF0F000, 0xFF00, 0xFF};
                        });
                    }},
        RefusalCase{"run-length rows top-down",
                    [] {
                        // Run-length data with a negative, top-down height is refused.
                        return test::bmpFile({.height = -1,
                                              .bitsPerPixel = 8,
                                              .compression = test::biRle8,
                                              .palette = {0},
                                              .pixels = {0, 1}});
                    }},
        RefusalCase{"run-length without end of bitmap",
                    [] {
                        // A run and an end of line, but no end-of-bitmap code.
                        return rle8({2, 0, 0, 0});
                    }},
        RefusalCase{"run-length literal past the end",
                    [] {
                        // The literal asks for 4 bytes, but only 2 are left.
                        return rle8({0, 4, 0, 0});
                    }},
        RefusalCase{"run-length delta cut short",
                    [] {
                        // The delta escape has its x step but no y step.
                        return rle8({0, 2, 1});
                    }}),
    test::caseName<RefusalCase>);

// The reference files decode, so each refusal above comes from its own change alone.
TEST(Bmp, ReferenceFileOfTheRefusalsDecodes) {
    EXPECT_TRUE(decodePicture(test::bmpFile(valid())));
    EXPECT_TRUE(decodePicture(rle8({2, 0, 0, 1})));
}

}  // namespace
}  // namespace crumvex::picture
