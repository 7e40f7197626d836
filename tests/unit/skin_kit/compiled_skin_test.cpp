// The compiler script end to end: skin source text -> skin file (compiled by the build with
// skinkit/tools/compile_skin.py) -> parser -> the colours written in the source.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "skinkit/format/skin_parser.h"

namespace crumvex::skin {
namespace {

// Reads the whole file as raw bytes; a path that cannot be opened gives an empty vector, which
// parseSkin rejects like any size-0 cut in EveryTruncationGivesNothing.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The source keys of the colour roles, written out independently of the compiler script.
const std::pair<const char*, ColourRole> colourKeys[] = {
    {"color.window.top", ColourRole::windowTop},
    {"color.window.bottom", ColourRole::windowBottom},
    {"color.text", ColourRole::text},
    {"color.button.normal.top", ColourRole::faceNormalTop},
    {"color.button.normal.bottom", ColourRole::faceNormalBottom},
    {"color.button.hover.top", ColourRole::faceHoverTop},
    {"color.button.hover.bottom", ColourRole::faceHoverBottom},
    {"color.button.pressed.top", ColourRole::facePressedTop},
    {"color.button.pressed.bottom", ColourRole::facePressedBottom},
    {"color.button.disabled.top", ColourRole::faceDisabledTop},
    {"color.button.disabled.bottom", ColourRole::faceDisabledBottom},
    {"color.button.border", ColourRole::buttonBorder},
    {"color.button.border.default", ColourRole::buttonBorderDefault},
    {"color.button.border.disabled", ColourRole::buttonBorderDisabled},
    {"color.button.text", ColourRole::buttonText},
    {"color.button.text.disabled", ColourRole::buttonTextDisabled},
    {"color.button.focus", ColourRole::focusMark},
    {"color.group.line", ColourRole::groupLine},
    {"color.group.title", ColourRole::groupTitle},
    {"color.edit.frame", ColourRole::editFrame},
    {"color.edit.frame.focused", ColourRole::editFrameFocused},
    {"color.edit.field", ColourRole::editField},
    {"color.edit.text", ColourRole::editText},
};

// key -> value of every "key = value" line of a skin source.
std::map<std::string, std::string> readSource(const std::string& path) {
    // An unopenable source gives an empty map, so expectColoursOfSource stops at its first
    // ASSERT_TRUE.
    std::ifstream in(path);
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        // Comment lines and lines without '=' are skipped; a '#' after leading spaces is skipped
        // only when the line has no '='.
        if (line.empty() || line[0] == '#' || eq == std::string::npos) {
            continue;
        }
        // Reading each half with >> drops surrounding spaces and keeps only the first word, so "
        // color.text  =  #1A2B3C  ; note" gives key "color.text" and value "#1A2B3C".
        std::istringstream key(line.substr(0, eq));
        std::istringstream value(line.substr(eq + 1));
        std::string k, v;
        key >> k;
        value >> v;
        // A key given twice keeps its last value.
        values[k] = v;
    }
    return values;
}

Rgb parseHex(const std::string& text) {
    unsigned r = 0, g = 0, b = 0;
    // Each %2x reads two hex digits, so "#1A2B3C" gives r 0x1A, g 0x2B, b 0x3C; a malformed value
    // fails non-fatally and leaves unread channels at 0.
    EXPECT_EQ(std::sscanf(text.c_str(), "#%2x%2x%2x", &r, &g, &b), 3) << text;
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
            static_cast<std::uint8_t>(b)};
}

void expectColoursOfSource(const Skin& skin, const std::string& sourcePath) {
    const auto source = readSource(sourcePath);
    for (const auto& [key, role] : colourKeys) {
        // ASSERT inside a void helper returns only from the helper, skipping the remaining keys.
        ASSERT_TRUE(source.count(key)) << key;
        EXPECT_EQ(skin.colour(role), parseHex(source.at(key))) << key;
    }
    // source.at throws std::out_of_range when the source lacks the key, which gtest reports as a
    // test failure.
    EXPECT_EQ(skin.gradientHeight, std::stoi(source.at("gradient.height")));
    EXPECT_EQ(skin.focusInset, std::stoi(source.at("focus.inset")));
}

TEST(CompiledSkin, ShippedSkinHasTheColoursOfItsSource) {
    // The directory macro must expand to a string literal, since it is joined to the file name by
    // literal concatenation.
    const auto skin = parseSkin(readFile(SKIN_TEST_BINARY_DIR "/TalvoSkin"));
    ASSERT_TRUE(skin);
    expectColoursOfSource(*skin, SKIN_SHIPPED_SOURCE);
    EXPECT_FALSE(skin->tile);  // keeps screenshot colours predictable
}

// The colours a screenshot test reads, as given in skinkit/FORMAT.md.
TEST(CompiledSkin, ShippedSkinGivesTheDocumentedPixels) {
    const auto skin = parseSkin(readFile(SKIN_TEST_BINARY_DIR "/TalvoSkin"));
    ASSERT_TRUE(skin);
    EXPECT_EQ(windowBackgroundAt(*skin, 0), (Rgb{0xDC, 0xEB, 0xF8}));
    EXPECT_EQ(windowBackgroundAt(*skin, 10), (Rgb{0xDC, 0xEB, 0xF8}));
    // Rows 0 and 10 share one colour while every channel of row 100 is lower, so these checks fix
    // where the gradient starts to move.
    EXPECT_EQ(windowBackgroundAt(*skin, 100), (Rgb{0xD7, 0xE7, 0xF6}));
    EXPECT_EQ(skin->colour(ColourRole::faceNormalTop), (Rgb{0xF6, 0xFA, 0xFF}));
}

TEST(CompiledSkin, DistinctColoursFontAndTileRoundTrip) {
    const auto skin = parseSkin(readFile(SKIN_TEST_BINARY_DIR "/distinct.skin"));
    ASSERT_TRUE(skin);
    expectColoursOfSource(*skin, SKIN_TEST_SOURCE_DIR "/fixtures/distinct.skin.txt");
    EXPECT_EQ(skin->buttonFont, (ButtonFont{"Test Sans", 10, 700}));
    ASSERT_TRUE(skin->tile);
    EXPECT_EQ(skin->tile->width, 2);
    EXPECT_EQ(skin->tile->height, 2);
    // FF102030 80FF0000 / 00FFFFFF 40FFFFFF, premultiplied and stored B, G, R, A.
    const std::vector<std::uint8_t> expected{0x30, 0x20, 0x10, 0xFF, 0x00, 0x00, 0x80, 0x80,
                                             0x00, 0x00, 0x00, 0x00, 0x40, 0x40, 0x40, 0x40};
    // Traced for the second pixel: 80FF0000 has alpha 0x80 and red 0xFF, red scaled by 0x80/0xFF
    // becomes 0x80, stored as B 00, G 00, R 80, A 80; the fully transparent third pixel stores
    // four zeros.
    EXPECT_EQ(skin->tile->bgraPixels, expected);
}

}  // namespace
}  // namespace crumvex::skin
