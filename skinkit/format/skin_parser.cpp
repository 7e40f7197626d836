/*
 * Turns a skin file's bytes into a Skin in two passes. readDirectory checks the fixed header and
 * the table of sections, then parseSkin hands each section's bytes to the reader for its tag, and
 * each reader fills in the same Skin. The Skin is returned only after every section has passed, so
 * any failed check gives nothing rather than a half-filled skin. COLR and METR must be present,
 * FONT and TILE may be absent, and any other tag is checked only for its bounds.
 */
#include "skinkit/format/skin_parser.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <string_view>
#include <vector>

#include "common/byte_reader.h"

namespace crumvex::skin {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 4> skinMagic{'C', 'V', 'S', 'K'};

// One directory entry: its four-byte tag, where its bytes lie in the file, and a view of those
// bytes once they are known to fit.
struct Section {
    std::array<std::uint8_t, 4> tag{};
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    Bytes body;
};

// std::equal over both ranges is false when the lengths differ, so only a four-character tag can
// match.
bool hasTag(const Section& section, std::string_view tag) {
    return std::equal(tag.begin(), tag.end(), section.tag.begin(), section.tag.end());
}

// Header and directory: every section lies after the directory, inside the file, and no two
// sections share a byte.
std::optional<std::vector<Section>> readDirectory(Bytes file) {
    if (file.size() < headerSize || file.size() > maxFileSize) {
        return std::nullopt;
    }
    ByteReader header(file);
    // At least 16 bytes guarantees the five header reads succeed, since 4 + 2 + 2 + 4 + 4 = 16.
    // That is why their results are used without a check.
    const auto magic = header.bytes(skinMagic.size());
    const auto version = header.u16();
    const auto count = header.u16();
    const auto declaredSize = header.u32();
    const auto reserved = header.u32();
    // The declared size must equal the real one, so a cut-short or padded file is refused.
    if (!std::equal(magic->begin(), magic->end(), skinMagic.begin()) || *version != fileVersion ||
        *count == 0 || *count > maxSections || *declaredSize != file.size() || *reserved != 0) {
        return std::nullopt;
    }
    // With count at most 16, the directory ends by 16 + 16 * 12 = 208 bytes. Once it fits inside
    // the file, every read of an entry in the loop below succeeds.
    const std::size_t directoryEnd = headerSize + *count * directoryEntrySize;
    if (directoryEnd > file.size()) {
        return std::nullopt;
    }

    std::vector<Section> sections(*count);
    for (auto& section : sections) {
        const auto tag = header.bytes(4);
        section.offset = *header.u32();
        section.length = *header.u32();
        std::copy(tag->begin(), tag->end(), section.tag.begin());
        // 64-bit sums: offset + length cannot wrap.
        const std::uint64_t end = std::uint64_t{section.offset} + section.length;
        // A section may not start inside the header or the directory. A zero-length section at the
        // very end of the file passes, since its end equals the file size.
        if (section.offset < directoryEnd || end > file.size()) {
            return std::nullopt;
        }
        section.body = file.subspan(section.offset, section.length);
    }

    std::vector<const Section*> byOffset;
    for (const auto& section : sections) {
        byOffset.push_back(&section);
    }
    // After sorting by offset, only neighbours need checking for overlap. For example, a section
    // at 40 of length 10 ends at 50 and clashes with one that starts at 48.
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Section* a, const Section* b) { return a->offset < b->offset; });
    for (std::size_t i = 1; i < byOffset.size(); ++i) {
        const Section& before = *byOffset[i - 1];
        if (std::uint64_t{before.offset} + before.length > byOffset[i]->offset) {
            return std::nullopt;
        }
    }
    // Compares every pair of tags, at most 120 pairs for 16 sections. A repeated tag is refused,
    // so each reader in parseSkin runs at most once.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        for (std::size_t j = i + 1; j < sections.size(); ++j) {
            if (sections[i].tag == sections[j].tag) {
                return std::nullopt;
            }
        }
    }
    return sections;
}

// COLR: four bytes per entry (role, red, green, blue); every role exactly once.
bool readColours(Bytes body, Skin& skin) {
    // Exactly 23 entries of four bytes (92), so every read in the loop succeeds. With no role
    // repeated, 23 entries cover every role.
    if (body.size() != colourRoleCount * 4) {
        return false;
    }
    ByteReader reader(body);
    std::bitset<colourRoleCount> seen;
    while (!reader.atEnd()) {
        const std::uint8_t role = *reader.u8();
        if (role >= colourRoleCount || seen.test(role)) {
            return false;
        }
        seen.set(role);
        // A braced initialiser evaluates its elements left to right, so the three reads fill red,
        // green and blue in that order.
        skin.colours[role] = Rgb{*reader.u8(), *reader.u8(), *reader.u8()};
    }
    return seen.all();
}

// METR: gradient height (u16), focus inset (u8), a reserved zero byte.
bool readMetrics(Bytes body, Skin& skin) {
    // Exactly four bytes, so none of the three reads can fail.
    if (body.size() != 4) {
        return false;
    }
    ByteReader reader(body);
    const int gradientHeight = *reader.u16();
    const int focusInset = *reader.u8();
    const int reserved = *reader.u8();
    // Height must be 2 to 4096, inset 1 to 8, and the spare byte zero. Any other value refuses the
    // section.
    if (gradientHeight < minGradientHeight || gradientHeight > maxGradientHeight ||
        focusInset < 1 || focusInset > maxFocusInset || reserved != 0) {
        return false;
    }
    skin.gradientHeight = gradientHeight;
    skin.focusInset = focusInset;
    return true;
}

// FONT: point size (u16), weight (u16), face length (u16), face bytes.
bool readFont(Bytes body, Skin& skin) {
    ByteReader reader(body);
    const auto points = reader.u16();
    const auto weight = reader.u16();
    const auto faceLength = reader.u16();
    // Reads go in order, so a face length that was read means points and weight were read too. The
    // face must fill the rest of the body exactly, with 1 to 31 bytes. A five-letter face, for
    // example, gives a body of 6 + 5 bytes.
    if (!faceLength || *faceLength == 0 || *faceLength > maxFontFaceLength ||
        reader.remaining() != *faceLength || *points < minFontPoints || *points > maxFontPoints ||
        *weight < 100 || *weight > 900) {
        return false;
    }
    const auto face = *reader.bytes(*faceLength);
    // Only printable ASCII, 0x20 to 0x7E, is accepted in the face name.
    if (!std::all_of(face.begin(), face.end(),
                     [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; })) {
        return false;
    }
    skin.buttonFont = ButtonFont{std::string(face.begin(), face.end()), *points, *weight};
    return true;
}

// TILE: width (u16), height (u16), then width * height premultiplied B, G, R, A pixels.
bool readTile(Bytes body, Skin& skin) {
    ByteReader reader(body);
    const auto width = reader.u16();
    const auto height = reader.u16();
    // Checking height is enough for both reads. The body must hold exactly width * height * 4
    // bytes: for example 2 * 3 * 4 = 24, and at most 64 * 64 * 4 = 16384.
    if (!height || *width == 0 || *height == 0 || *width > maxTileSide || *height > maxTileSide ||
        reader.remaining() != std::size_t{*width} * *height * 4) {
        return false;
    }
    const auto pixels = *reader.bytes(reader.remaining());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::uint8_t alpha = pixels[i + 3];
        // In a premultiplied pixel no colour channel can exceed alpha, so one such pixel refuses
        // the whole tile.
        if (pixels[i] > alpha || pixels[i + 1] > alpha || pixels[i + 2] > alpha) {
            return false;
        }
    }
    skin.tile = Tile{*width, *height, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
    return true;
}

}  // namespace

std::optional<Skin> parseSkin(std::span<const std::uint8_t> file) {
    const auto sections = readDirectory(file);
    if (!sections) {
        return std::nullopt;
    }
    Skin skin;
    bool haveColours = false;
    bool haveMetrics = false;
    for (const auto& section : *sections) {
        bool ok = true;
        if (hasTag(section, "COLR")) {
            // ok takes the reader's result, and for the two required sections the same value
            // records that the section was read.
            ok = haveColours = readColours(section.body, skin);
        } else if (hasTag(section, "METR")) {
            ok = haveMetrics = readMetrics(section.body, skin);
        } else if (hasTag(section, "FONT")) {
            ok = readFont(section.body, skin);
        } else if (hasTag(section, "TILE")) {
            ok = readTile(section.body, skin);
        }  // Other tags belong to later additions; they are checked for bounds and skipped.
        if (!ok) {
            return std::nullopt;
        }
    }
    // Both required sections must have been read. FONT and TILE may be missing, which leaves their
    // optionals empty.
    if (!haveColours || !haveMetrics) {
        return std::nullopt;
    }
    return skin;
}

}  // namespace crumvex::skin
