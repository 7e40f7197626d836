/*
 * Writes skin files byte by byte in little-endian order: buildSkinFile lays out a 16-byte header
 * (magic, version 1, section count, total size, a zero reserved word), then one 12-byte directory
 * entry per section (tag, offset, length), then the bodies back to back. The section helpers make
 * bodies with chosen field values, and the set and read helpers let tests patch or inspect a built
 * file in place.
 */
#include "skin_file_builder.h"

#include "skinkit/format/skin.h"

namespace crumvex::skin::test {

void putU16(Bytes& out, unsigned value) {
    // Low byte first; values above 0xFFFF lose their upper bits.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(Bytes& out, std::uint32_t value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

void setU16(Bytes& file, std::size_t at, unsigned value) {
    // at() throws when the two bytes are not inside the file.
    file.at(at) = static_cast<std::uint8_t>(value);
    file.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void setU32(Bytes& file, std::size_t at, std::uint32_t value) {
    setU16(file, at, value & 0xFFFF);
    setU16(file, at + 2, value >> 16);
}

std::uint32_t readU32(const Bytes& file, std::size_t at) {
    // The bytes promote to int; the top byte is widened to 32 bits before its shift of 24, where
    // an int could overflow.
    return file.at(at) | file.at(at + 1) << 8 | file.at(at + 2) << 16 |
           static_cast<std::uint32_t>(file.at(at + 3)) << 24;
}

Bytes colourSection() {
    Bytes body;
    for (unsigned role = 0; role < colourRoleCount; ++role) {
        // Role, then red, green, blue: role 2 gives 02 02 04 06.
        body.insert(body.end(),
                    {static_cast<std::uint8_t>(role), static_cast<std::uint8_t>(role),
                     static_cast<std::uint8_t>(2 * role), static_cast<std::uint8_t>(3 * role)});
    }
    return body;
}

Bytes metricsSection(unsigned gradientHeight, unsigned focusInset) {
    Bytes body;
    putU16(body, gradientHeight);
    body.push_back(static_cast<std::uint8_t>(focusInset));
    body.push_back(0);
    return body;
}

Bytes fontSection(const std::string& face, unsigned points, unsigned weight) {
    Bytes body;
    putU16(body, points);
    putU16(body, weight);
    // The face bytes follow with no terminator, so "Sans" makes a ten-byte body.
    putU16(body, static_cast<unsigned>(face.size()));
    body.insert(body.end(), face.begin(), face.end());
    return body;
}

Bytes tileSection(unsigned width, unsigned height, std::uint8_t alpha) {
    Bytes body;
    putU16(body, width);
    putU16(body, height);
    // Every pixel is 10 20 30 alpha, so (2, 3) gives 4 + 24 = 28 bytes.
    for (unsigned i = 0; i < width * height; ++i) {
        body.insert(body.end(), {0x10, 0x20, 0x30, alpha});
    }
    return body;
}

Bytes buildSkinFile(const std::vector<SectionBytes>& sections) {
    Bytes file{'C', 'V', 'S', 'K'};
    putU16(file, 1);
    putU16(file, static_cast<unsigned>(sections.size()));
    // Bodies start after header and directory: two sections put the first body at 16 + 24 = 40.
    std::uint32_t offset = static_cast<std::uint32_t>(16 + 12 * sections.size());
    std::uint32_t size = offset;
    for (const auto& section : sections) {
        size += static_cast<std::uint32_t>(section.body.size());
    }
    putU32(file, size);
    putU32(file, 0);
    for (const auto& section : sections) {
        // Tags are copied as given and must be four characters, or every later field shifts.
        file.insert(file.end(), section.tag.begin(), section.tag.end());
        putU32(file, offset);
        putU32(file, static_cast<std::uint32_t>(section.body.size()));
        offset += static_cast<std::uint32_t>(section.body.size());
    }
    // Bodies go in the same order as the entries, which keeps each running offset true.
    for (const auto& section : sections) {
        file.insert(file.end(), section.body.begin(), section.body.end());
    }
    return file;
}

Bytes minimalSkinFile() {
    return buildSkinFile({{"COLR", colourSection()}, {"METR", metricsSection()}});
}

Bytes fullSkinFile() {
    return buildSkinFile({{"COLR", colourSection()},
                          {"METR", metricsSection()},
                          {"FONT", fontSection()},
                          {"TILE", tileSection(2, 3)}});
}

}  // namespace crumvex::skin::test
