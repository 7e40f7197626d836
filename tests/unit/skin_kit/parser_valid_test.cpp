/*
 * Checks that parseSkin accepts well-formed skin files and hands back their contents: colours as
 * colourSection writes them, the default metrics, and font and tile only when those sections are
 * present. A table of layout variants covers section order, unknown and empty sections, the
 * section limit, the extreme field limits and gaps between bodies.
 */
#include <gtest/gtest.h>

#include <string>

#include "skinkit/format/skin_parser.h"
#include "skin_file_builder.h"

namespace crumvex::skin {
namespace {

using test::buildSkinFile;
using test::Bytes;
using test::colourSection;
using test::fontSection;
using test::metricsSection;
using test::tileSection;

TEST(ParserValid, MinimalFileHasColoursAndMetricsOnly) {
    const auto skin = parseSkin(test::minimalSkinFile());
    ASSERT_TRUE(skin);
    for (unsigned role = 0; role < colourRoleCount; ++role) {
        // The role and its 2r and 3r values are narrowed to 8 bits the same way colourSection
        // narrows them, so the comparison stays exact past 255.
        const auto r = static_cast<std::uint8_t>(role);
        EXPECT_EQ(skin->colours[role],
                  (Rgb{r, static_cast<std::uint8_t>(2 * r), static_cast<std::uint8_t>(3 * r)}));
    }
    EXPECT_EQ(skin->gradientHeight, 400);
    EXPECT_EQ(skin->focusInset, 3);
    EXPECT_FALSE(skin->buttonFont);
    EXPECT_FALSE(skin->tile);
}

TEST(ParserValid, FullFileCarriesFontAndTile) {
    const auto skin = parseSkin(test::fullSkinFile());
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->buttonFont, (ButtonFont{"Sans", 9, 400}));
    ASSERT_TRUE(skin->tile);
    EXPECT_EQ(skin->tile->width, 2);
    EXPECT_EQ(skin->tile->height, 3);
    Bytes expected;
    for (int i = 0; i < 2 * 3; ++i) {
        // Valid tile bytes come back unchanged: each of the six pixels reads as tileSection wrote
        // it, every channel at most its alpha 0x80.
        expected.insert(expected.end(), {0x10, 0x20, 0x30, 0x80});
    }
    EXPECT_EQ(skin->tile->bgraPixels, expected);
}

TEST(ParserValid, LayoutVariantsAreAccepted) {
    struct Variant {
        const char* name;
        Bytes file;
    };
    Bytes withGap = test::minimalSkinFile();
    // Move METR four bytes further and leave a gap of unused bytes before it.
    const auto metricsAt = test::readU32(withGap, test::offsetFieldOf(1));
    // Inserting at METR's offset pushes its body four bytes later; the offset and declared size
    // are then rewritten, since a size that disagrees with the file length is rejected.
    withGap.insert(withGap.begin() + metricsAt, {0xAA, 0xBB, 0xCC, 0xDD});
    test::setU32(withGap, test::offsetFieldOf(1), metricsAt + 4);
    test::setU32(withGap, 8, static_cast<std::uint32_t>(withGap.size()));

    // In "smallest limits" the pixel's red 0x30 equals its alpha 0x30, so a channel equal to the
    // alpha is accepted; "largest limits" uses alpha 0xFF so no channel exceeds it.
    const Variant variants[] = {
        {"sections in another order", buildSkinFile({{"TILE", tileSection(1, 1)},
                                                     {"METR", metricsSection()},
                                                     {"FONT", fontSection()},
                                                     {"COLR", colourSection()}})},
        {"an unknown section is skipped",
         buildSkinFile(
             {{"COLR", colourSection()}, {"XTRA", Bytes(9, 0xEE)}, {"METR", metricsSection()}})},
        {"an empty unknown section",
         buildSkinFile({{"COLR", colourSection()}, {"XTRA", {}}, {"METR", metricsSection()}})},
        {"as many sections as the limit allows", buildSkinFile([] {
             std::vector<test::SectionBytes> sections = {{"COLR", colourSection()},
                                                         {"METR", metricsSection()}};
             // Fills with empty unknown sections to exactly maxSections; one more is rejected in
             // ParserMalformed.
             for (char extra = 'A'; sections.size() < maxSections; ++extra) {
                 sections.push_back({std::string("XTR") + extra, {}});
             }
             return sections;
         }())},
        {"largest limits",
         buildSkinFile(
             {{"COLR", colourSection()},
              {"METR", metricsSection(maxGradientHeight, maxFocusInset)},
              {"FONT", fontSection(std::string(maxFontFaceLength, 'W'), maxFontPoints, 900)},
              {"TILE", tileSection(maxTileSide, maxTileSide, 0xFF)}})},
        {"smallest limits", buildSkinFile({{"COLR", colourSection()},
                                           {"METR", metricsSection(minGradientHeight, 1)},
                                           {"FONT", fontSection("A", minFontPoints, 100)},
                                           {"TILE", tileSection(1, 1, 0x30)}})},
        {"unused bytes between sections", withGap},
    };
    for (const auto& v : variants) {
        EXPECT_TRUE(parseSkin(v.file)) << v.name;
    }
}

TEST(ParserValid, TransparentTilePixelsAreZero) {
    // A 1x1 tile whose one pixel is all zero: with alpha 0, channels of 0 are the only ones not
    // above the alpha.
    Bytes tile;
    test::putU16(tile, 1);
    test::putU16(tile, 1);
    tile.insert(tile.end(), {0, 0, 0, 0});
    const auto skin = parseSkin(
        buildSkinFile({{"COLR", colourSection()}, {"METR", metricsSection()}, {"TILE", tile}}));
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->tile->bgraPixels, (Bytes{0, 0, 0, 0}));
}

}  // namespace
}  // namespace crumvex::skin
