/*
 * Checks that parseSkin gives an empty result for skin files damaged byte by byte with the
 * skin_file_builder helpers. One test cuts the full file to every shorter length, another cuts
 * inside each section while rewriting the declared size so that only the directory is wrong, and
 * the third runs a table of named damages grouped by header, directory, colour, metrics, font and
 * tile rules. Each table entry builds its bytes on demand from a new full file or a new section
 * list, so no case inherits another's change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "skinkit/format/skin_parser.h"
#include "skin_file_builder.h"

namespace crumvex::skin {
namespace {

using test::buildSkinFile;
using test::Bytes;
using test::colourSection;
using test::fontSection;
using test::lengthFieldOf;
using test::metricsSection;
using test::offsetFieldOf;
using test::setU16;
using test::setU32;
using test::tileSection;

TEST(ParserMalformed, EveryTruncationGivesNothing) {
    const Bytes full = test::fullSkinFile();
    // The undamaged file must parse, or every later failure would prove nothing.
    ASSERT_TRUE(parseSkin(full));
    // Every proper prefix is tried, from 0 bytes up to one byte short of the whole file.
    for (std::size_t size = 0; size < full.size(); ++size) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(parseSkin(cut)) << "cut to " << size << " bytes";
    }
}

// A truncation that also fixes up the declared size, so only the directory betrays it.
TEST(ParserMalformed, TruncationInsideEachSectionGivesNothing) {
    const Bytes full = test::fullSkinFile();
    // Sections 0 to 3 are COLR, METR, FONT and TILE, in the order fullSkinFile writes them.
    for (std::size_t section = 0; section < 4; ++section) {
        const auto start = test::readU32(full, offsetFieldOf(section));
        const auto length = test::readU32(full, lengthFieldOf(section));
        // Cuts land on the section's first byte, its middle and its last byte; after the 16-byte
        // header and four 12-byte directory entries COLR starts at 64, so its first cut keeps
        // exactly the header and directory.
        for (const auto cutAt : {start, start + length / 2, start + length - 1}) {
            Bytes cut(full.begin(), full.begin() + cutAt);
            // Cuts shorter than the 16-byte header are left to EveryTruncationGivesNothing; setU32
            // on byte 8 would throw on fewer than 12 bytes.
            if (cut.size() < 16) {
                continue;
            }
            // The declared size now matches the cut length, so the header check passes and the
            // rejection must come from a directory entry reaching past the end.
            setU32(cut, 8, static_cast<std::uint32_t>(cut.size()));
            EXPECT_FALSE(parseSkin(cut)) << "section " << section << " cut at " << cutAt;
        }
    }
}

struct Damage {
    const char* name;
    // Built on demand, so each run of a case starts from new bytes.
    std::function<Bytes()> make;
};

// Applies `change` to a copy of the full file (COLR, METR, FONT, TILE).
Damage damaged(const char* name, std::function<void(Bytes&)> change) {
    // change is captured by value and applied to a new fullSkinFile on every call, so damages
    // never pile up.
    return {name, [change] {
                Bytes file = test::fullSkinFile();
                change(file);
                return file;
            }};
}

Damage withSections(const char* name, std::vector<test::SectionBytes> sections) {
    return {name, [sections] { return buildSkinFile(sections); }};
}

Bytes withByte(Bytes body, std::size_t at, std::uint8_t value) {
    // at() throws std::out_of_range for a position past the body instead of writing outside it.
    body.at(at) = value;
    return body;
}

// These must stay defined above damages: namespace-scope objects in one file are initialised in
// order, and the table copies them while it is built.
const Bytes colourBytes = colourSection();
// A metrics body is a u16 gradient height, one inset byte and a reserved byte 3, four bytes in
// all.
const Bytes metricsBytes = metricsSection();

// A whole, well-formed file's sections, padded with empty unknown ones to `count`.
std::vector<test::SectionBytes> sectionsWithUnknownOnes(std::size_t count) {
    std::vector<test::SectionBytes> sections = {{"COLR", colourBytes}, {"METR", metricsBytes}};
    // Extra tags run XTRA, XTRB and so on with empty bodies until the count is reached; a count of
    // 2 or less adds none.
    for (char extra = 'A'; sections.size() < count; ++extra) {
        sections.push_back({std::string("XTR") + extra, {}});
    }
    return sections;
}

// Each entry breaks one rule of an otherwise well-formed file. Colour entries are four bytes, role
// first, so bytes 0, 4 and 8 are the roles of the first three entries; in a font body byte 4 is
// the face length's low byte; tileSection(1, 1, 0x20) stores B 0x10, G 0x20, R 0x30 under alpha
// 0x20, so only its red is above the alpha.
const Damage damages[] = {
    // Header.
    damaged("bad magic", [](Bytes& f) { f[0] = 'X'; }),
    damaged("version 0", [](Bytes& f) { setU16(f, 4, 0); }),
    damaged("version 2", [](Bytes& f) { setU16(f, 4, 2); }),
    damaged("no sections", [](Bytes& f) { setU16(f, 6, 0); }),
    damaged("absurd section count", [](Bytes& f) { setU16(f, 6, 0xFFFF); }),
    withSections("one section too many for the limit", sectionsWithUnknownOnes(maxSections + 1)),
    damaged("declared size too large", [](Bytes& f) { setU32(f, 8, static_cast<std::uint32_t>(f.size() + 1)); }),
    damaged("declared size too small", [](Bytes& f) { setU32(f, 8, static_cast<std::uint32_t>(f.size() - 1)); }),
    damaged("reserved header field set", [](Bytes& f) { f[12] = 1; }),
    damaged("trailing byte", [](Bytes& f) { f.push_back(0); }),
    // Directory.
    damaged("offset inside the header", [](Bytes& f) { setU32(f, offsetFieldOf(0), 4); }),
    damaged("offset inside the directory", [](Bytes& f) { setU32(f, offsetFieldOf(1), 16 + 12 * 4 - 1); }),
    // The same with nothing else wrong: an unknown section of one byte, its content ignored,
    // moved onto the directory's last byte, where it overlaps no other section.
    {"offset inside the directory alone", [] {
         // With three entries the directory ends at byte 52, so offset 51 puts the one-byte XTRA
         // body on its last byte; the byte it left becomes an unused gap, which
         // LayoutVariantsAreAccepted shows is allowed.
         Bytes f = buildSkinFile({{"COLR", colourBytes}, {"METR", metricsBytes}, {"XTRA", Bytes{7}}});
         setU32(f, offsetFieldOf(2), 16 + 12 * 3 - 1);
         return f;
     }},
    damaged("offset past the end", [](Bytes& f) { setU32(f, offsetFieldOf(3), static_cast<std::uint32_t>(f.size() + 1)); }),
    damaged("length past the end", [](Bytes& f) { setU32(f, lengthFieldOf(3), test::readU32(f, lengthFieldOf(3)) + 1); }),
    damaged("offset and length wrap around", [](Bytes& f) {
        // In 32-bit arithmetic 0xFFFFFFF0 + 0x20 wraps to 0x10, an end that lies inside the file.
        setU32(f, offsetFieldOf(3), 0xFFFFFFF0u);
        setU32(f, lengthFieldOf(3), 0x20);
    }),
    damaged("huge length", [](Bytes& f) { setU32(f, lengthFieldOf(2), 0xFFFFFFFFu); }),
    damaged("overlapping sections", [](Bytes& f) { setU32(f, offsetFieldOf(1), test::readU32(f, offsetFieldOf(0)) + 4); }),
    damaged("duplicate tag", [](Bytes& f) { std::copy_n("COLR", 4, f.begin() + 16 + 12 * 2); }),
    withSections("no colours", {{"METR", metricsBytes}}),
    withSections("no metrics", {{"COLR", colourBytes}}),
    withSections("too large a file",
                 {{"COLR", colourBytes}, {"METR", metricsBytes}, {"XTRA", Bytes(maxFileSize, 0)}}),
    // Colours.
    withSections("one colour missing", {{"COLR", Bytes(colourBytes.begin(), colourBytes.end() - 4)}, {"METR", metricsBytes}}),
    withSections("colour section not a whole number of entries",
                 {{"COLR", Bytes(colourBytes.begin(), colourBytes.end() - 1)}, {"METR", metricsBytes}}),
    withSections("one colour too many", {{"COLR", [] { Bytes c = colourBytes; c.insert(c.end(), {0, 1, 2, 3}); return c; }()}, {"METR", metricsBytes}}),
    withSections("role given twice", {{"COLR", withByte(colourBytes, 4, 0)}, {"METR", metricsBytes}}),
    withSections("unknown role", {{"COLR", withByte(colourBytes, 0, colourRoleCount)}, {"METR", metricsBytes}}),
    withSections("role 255", {{"COLR", withByte(colourBytes, 8, 0xFF)}, {"METR", metricsBytes}}),
    // Metrics.
    withSections("gradient of one row", {{"COLR", colourBytes}, {"METR", metricsSection(1, 3)}}),
    withSections("gradient too tall", {{"COLR", colourBytes}, {"METR", metricsSection(maxGradientHeight + 1, 3)}}),
    withSections("focus inset 0", {{"COLR", colourBytes}, {"METR", metricsSection(400, 0)}}),
    withSections("focus inset too large", {{"COLR", colourBytes}, {"METR", metricsSection(400, maxFocusInset + 1)}}),
    withSections("metrics reserved byte set", {{"COLR", colourBytes}, {"METR", withByte(metricsBytes, 3, 1)}}),
    withSections("metrics too short", {{"COLR", colourBytes}, {"METR", Bytes(metricsBytes.begin(), metricsBytes.end() - 1)}}),
    // Font.
    withSections("empty face", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("")}}),
    withSections("face too long", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection(std::string(maxFontFaceLength + 1, 'W'))}}),
    withSections("face with a control byte", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("Sa\nns")}}),
    withSections("face with a high byte", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("Sa\xC3\xA9ns")}}),
    withSections("face length beyond the section", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", withByte(fontSection("Sans"), 4, 5)}}),
    withSections("face length short of the section", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", withByte(fontSection("Sans"), 4, 3)}}),
    withSections("font section cut in its header", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", Bytes{9, 0, 0x90}}}),
    withSections("font too small", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("Sans", minFontPoints - 1)}}),
    withSections("font too large", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("Sans", maxFontPoints + 1)}}),
    withSections("weight too light", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("Sans", 9, 99)}}),
    withSections("weight too heavy", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"FONT", fontSection("Sans", 9, 901)}}),
    // Tile.
    withSections("tile width 0", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", tileSection(0, 4)}}),
    withSections("tile height 0", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", tileSection(4, 0)}}),
    withSections("tile too wide", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", tileSection(maxTileSide + 1, 1)}}),
    withSections("tile too tall", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", tileSection(1, maxTileSide + 1)}}),
    withSections("absurd tile size", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}}}),
    withSections("tile pixels missing", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", [] { Bytes t = tileSection(2, 2); t.pop_back(); return t; }()}}),
    withSections("tile pixels left over", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", [] { Bytes t = tileSection(2, 2); t.push_back(0); return t; }()}}),
    withSections("tile section cut in its header", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", Bytes{2, 0, 2}}}),
    withSections("tile colour above its alpha", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", tileSection(1, 1, 0x20)}}),
    // One pixel, stored B, G, R, A: each channel is checked against the alpha on its own.
    withSections("tile blue above its alpha", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", Bytes{1, 0, 1, 0, 0x30, 0x10, 0x10, 0x20}}}),
    withSections("tile green above its alpha", {{"COLR", colourBytes}, {"METR", metricsBytes}, {"TILE", Bytes{1, 0, 1, 0, 0x10, 0x30, 0x10, 0x20}}}),
};

// A falsy parse result is the only pass condition; the name labels a failure.
TEST(ParserMalformed, DamagedFilesGiveNothing) {
    for (const auto& damage : damages) {
        EXPECT_FALSE(parseSkin(damage.make())) << damage.name;
    }
}

}  // namespace
}  // namespace crumvex::skin
