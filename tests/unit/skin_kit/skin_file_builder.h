#pragma once
// Builds skin files byte by byte, so tests can make valid variants and damage them precisely.

#include <cstdint>
#include <string>
#include <vector>

namespace crumvex::skin::test {

using Bytes = std::vector<std::uint8_t>;

struct SectionBytes {
    std::string tag;
    Bytes body;
};

void putU16(Bytes& out, unsigned value);
void putU32(Bytes& out, std::uint32_t value);
void setU16(Bytes& file, std::size_t at, unsigned value);
void setU32(Bytes& file, std::size_t at, std::uint32_t value);

// Every colour role once, role i coloured (i, 2i, 3i).
Bytes colourSection();
Bytes metricsSection(unsigned gradientHeight = 400, unsigned focusInset = 3);
Bytes fontSection(const std::string& face = "Sans", unsigned points = 9, unsigned weight = 400);
Bytes tileSection(unsigned width, unsigned height, std::uint8_t alpha = 0x80);

// Header, directory, then the bodies one after another in the given order.
Bytes buildSkinFile(const std::vector<SectionBytes>& sections);
Bytes minimalSkinFile();
// COLR, METR, FONT, TILE, in that order.
Bytes fullSkinFile();

// Where the directory entry of section `index` keeps its offset and its length.
constexpr std::size_t offsetFieldOf(std::size_t index) {
    return 16 + index * 12 + 4;
}
constexpr std::size_t lengthFieldOf(std::size_t index) {
    return 16 + index * 12 + 8;
}
std::uint32_t readU32(const Bytes& file, std::size_t at);

}  // namespace crumvex::skin::test
