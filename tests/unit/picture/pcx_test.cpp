/*
 * Tests the PCX decoder on fixtures and on files built in memory. pcxFile turns a PcxParts into a
 * 128-byte little-endian header followed by data that is already run-length encoded. The
 * parameterised layout cases compare decoded pixels exactly, and the refusal cases expect no
 * picture at all. Most tests go through decodePicture, so format detection must accept the header;
 * one calls decodePcx directly.
 */
#include <gtest/gtest.h>

#include <array>

#include "test_support.h"
#include "toolkit/picture/decoders.h"

namespace crumvex::picture {
namespace {

using test::pixelsOf;

// The defaults describe one 8-bit pixel in one plane with one byte per line. The window is
// inclusive, so width is xmax - xmin + 1: xmax = 1 gives two pixels. Cases set only the fields
// that differ.
struct PcxParts {
    std::uint8_t version = 5;
    std::uint8_t bitsPerPixel = 8;
    std::uint8_t planes = 1;
    std::uint16_t xmin = 0;
    std::uint16_t ymin = 0;
    std::uint16_t xmax = 0;
    std::uint16_t ymax = 0;
    std::uint16_t bytesPerLine = 1;
    // Sixteen RGB triples: colour n starts at byte 3 * n.
    std::array<std::uint8_t, 48> headerPalette{};
    Bytes data;  // already run-length encoded
};

// Header layout: tag 0x0A, version, encoding 1 and bits per pixel take 4 bytes; the window and two
// resolutions take 12; the palette takes 48.
Bytes pcxFile(const PcxParts& parts) {
    test::ByteWriter out;
    out.bytes({0x0A, parts.version, 1, parts.bitsPerPixel})
        .u16(parts.xmin)
        .u16(parts.ymin)
        .u16(parts.xmax)
        .u16(parts.ymax)
        .u16(72)
        .u16(72);
    for (std::uint8_t byte : parts.headerPalette) {
        out.u8(byte);
    }
    // Reserved byte, planes, line length and palette kind take 6 bytes, and the 58 zeros bring the
    // header to 128 bytes, where the data begins.
    out.u8(0).u8(parts.planes).u16(parts.bytesPerLine).u16(1).repeat(0, 58);
    return out.bytes(parts.data).result();
}

// A byte of 0xC0 or more can only be stored as a run.
constexpr std::uint8_t once = 0xC1;

// Both fixtures are lossless, so the pixels must equal the quadrants exactly.
TEST(Pcx, DecodesTheFixtures) {
    // 8 bits with the palette at the end, and 8 bits in three planes.
    for (const char* name : {"palette.pcx", "rgb.pcx"}) {
        SCOPED_TRACE(name);
        const auto picture = test::decodeStill(name, 16, 16);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->frames[0].pixels, test::quadrants());
    }
}

struct LayoutCase {
    const char* name;
    PcxParts parts;
    Pixels expected;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

class PcxLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(PcxLayouts, Decode) {
    const auto picture = decodePicture(pcxFile(GetParam().parts));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PcxLayouts,
    testing::Values(
        LayoutCase{"eight bits without palette are grey",
                   {.xmax = 1, .bytesPerLine = 2, .data = {0x10, 0x80}},
                   {0xFF101010, 0xFF808080}},
        LayoutCase{"runs carry on across line ends",
                   {.xmax = 1, .ymax = 1, .bytesPerLine = 2, .data = {0xC3, 0x40, 0x20}},
                   {0xFF404040, 0xFF404040, 0xFF404040, 0xFF202020}},
        LayoutCase{"a run of 63, the longest one code holds",
                   {.xmax = 62, .bytesPerLine = 64, .data = {0xFF, 0x40, 0x20}},
                   Pixels(63, 0xFF404040)},
        LayoutCase{"lines longer than the width, odd length",
                   {.ymax = 1, .bytesPerLine = 3, .data = {0x10, 0, 0, 0x20, 0, 0}},
                   {0xFF101010, 0xFF202020}},
        LayoutCase{
            "window away from the origin",
            {.xmin = 10, .ymin = 5, .xmax = 11, .ymax = 5, .bytesPerLine = 2, .data = {1, 2}},
            {0xFF010101, 0xFF020202}},
        LayoutCase{
            "eight bits in three planes", {.planes = 3, .data = {0x12, 0x34, 0x56}}, {0xFF123456}},
        LayoutCase{"eight bits in four planes keep straight alpha",
                   {.planes = 4, .data = {once, 0xFF, 0, 0, 0x80}},
                   {0x80FF0000}},
        LayoutCase{
            "one bit is black and white",
            {.version = 3, .bitsPerPixel = 1, .xmax = 8, .bytesPerLine = 2, .data = {0x80, 0x80}},
            pixelsOf({"WKKKKKKKW"})},
        LayoutCase{"one bit in four planes of version 3 uses the EGA colours",
                   // Pixel 0 has index 9 (planes 0 and 3), pixel 1 index 4 (plane 2).
                   {.version = 3,
                    .bitsPerPixel = 1,
                    .planes = 4,
                    .xmax = 1,
                    .data = {0x80, 0, 0x40, 0x80}},
                   {0xFF5555FF, 0xFFAA0000}}),
    test::caseName<LayoutCase>);

// After the pixels 0 and 1 come the 0x0C marker and 256 triples: index 1 is red, every other index
// blue, so the pixels read blue then red.
TEST(Pcx, PaletteAfterTheMarkerColoursEightBitPixels) {
    Bytes bytes = pcxFile({.xmax = 1, .bytesPerLine = 2, .data = {0, 1}});
    bytes.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        const Bytes rgb = i == 1 ? Bytes{0xFF, 0, 0} : Bytes{0, 0, 0xFF};
        bytes.insert(bytes.end(), rgb.begin(), rgb.end());
    }
    const auto picture = decodePicture(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"BR"}));
}

// The palette is the marker and 768 bytes after the pixels. When fewer follow them, the file's
// last 769 bytes begin among the pixels (here where a pixel has the marker's value) or before
// the file: there is no palette, and the pixels are grey.
TEST(Pcx, APaletteCutShortAfterThePixelsLeavesThemGrey) {
    struct Case {
        const char* what;
        std::size_t bytesAfterTheMarker;
    };
    // With 3 pixel bytes, the marker and n bytes, the last 769 bytes start at data offset n - 765.
    // For n = 765 that is pixel 0, and for n = 767 pixel 2, both 0x0C. For n = 0 the file is 132
    // bytes, shorter than 769.
    const Case cases[] = {
        {"one colour short", 765},
        {"one byte short", 767},
        {"the marker alone", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = pcxFile({.xmax = 2, .bytesPerLine = 3, .data = {0x0C, 0x05, 0x0C}});
        bytes.push_back(0x0C);
        bytes.insert(bytes.end(), c.bytesAfterTheMarker, 0xFF);
        const auto picture = decodePicture(bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->frames[0].pixels, (Pixels{0xFF0C0C0C, 0xFF050505, 0xFF0C0C0C}));
    }
}

// detectFormat only knows one-bit files of version 3, so this is the decoder alone.
TEST(Pcx, OneBitFourPlanesOfLaterVersionsUseTheHeaderPalette) {
    PcxParts parts{.version = 5, .bitsPerPixel = 1, .planes = 4, .data = {0x80, 0, 0, 0}};
    parts.headerPalette[3] = 0xFF;  // colour 1 is red
    // Pixel 0 has its bit set only in plane 0, so its index is 1, which takes header bytes 3 to 5.
    const auto picture = decodePcx(pcxFile(parts));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frames[0].pixels, pixelsOf({"R"}));
}

struct PcxRefusal {
    const char* name;
    PcxParts parts;
};

void PrintTo(const PcxRefusal& c, std::ostream* out) {
    *out << c.name;
}

class PcxRefusals : public testing::TestWithParam<PcxRefusal> {};

TEST_P(PcxRefusals, GiveNothing) {
    EXPECT_FALSE(decodePicture(pcxFile(GetParam().parts)));
}

// "Data ends inside a run": 0xC2 is a count whose value byte never comes. "No data" leaves the
// default one-pixel line unfilled. "Wider than any picture": xmax = maxSide makes the width
// maxSide + 1, and the line length and data match it, so only the size is refused.
INSTANTIATE_TEST_SUITE_P(
    Damaged, PcxRefusals,
    testing::Values(
        PcxRefusal{"data ends before the last line", {.ymax = 1, .data = {1}}},
        PcxRefusal{"data ends inside a run", {.xmax = 1, .bytesPerLine = 2, .data = {0xC2}}},
        PcxRefusal{"no data at all", {}},
        PcxRefusal{"window turned around", {.xmin = 2, .xmax = 1, .data = {1}}},
        PcxRefusal{"lines shorter than the width",
                   {.xmax = 2, .bytesPerLine = 2, .data = {1, 2, 3}}},
        PcxRefusal{"eight bits in two planes", {.planes = 2, .data = {1, 2}}},
        PcxRefusal{"one bit in three planes",
                   {.version = 3, .bitsPerPixel = 1, .planes = 3, .data = {0, 0, 0}}},
        PcxRefusal{"wider than any picture",
                   {.xmax = maxSide, .bytesPerLine = maxSide + 1, .data = Bytes(maxSide + 1, 1)}}),
    test::caseName<PcxRefusal>);

TEST(Pcx, HeaderCutShortIsNothing) {
    Bytes bytes = test::readFixture("rgb.pcx");
    // 100 bytes is less than the 128-byte header.
    bytes.resize(100);
    EXPECT_FALSE(decodePicture(bytes));
}

}  // namespace
}  // namespace crumvex::picture
