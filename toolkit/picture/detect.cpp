/*
 * Recognises a format from its leading bytes, testing BMP, JPEG, icon, cursor, GIF and PCX in that
 * order and taking the first match. Every test reads within the first six bytes, and detectFormat
 * checks that these are present before running any of them.
 */
#include <algorithm>
#include <array>
#include <cstdint>

#include "common/byte_reader.h"
#include "toolkit/picture/picture.h"

namespace crumvex::picture {
namespace {

constexpr std::size_t signatureLength = 6;

template <std::size_t length>
bool startsWith(ByteView bytes, const std::array<std::uint8_t, length>& prefix) {
    return std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// An icon directory: reserved zero, the resource type, then a count that no real file leaves 0.
bool isIconDirectory(ByteView bytes, std::uint8_t type) {
    return startsWith(bytes, std::array<std::uint8_t, 4>{0, 0, type, 0}) &&
           ByteReader(bytes).u16At(4).value_or(0) != 0;
}

bool isPcx(ByteView bytes) {
    constexpr std::uint8_t manufacturer = 0x0A;
    constexpr std::uint8_t newestVersion = 5;
    constexpr std::uint8_t runLengthEncoded = 1;
    // A PCX header holds the maker mark in byte 0, the version in byte 1, the encoding in byte 2
    // and the bits per pixel in byte 3.
    if (bytes[0] != manufacturer || bytes[2] != runLengthEncoded) {
        return false;
    }
    const bool eightBits = bytes[1] <= newestVersion && bytes[3] == 8;
    // Only two cases are taken: 8-bit pixels of any version up to 5, or 1-bit pixels of version 3.
    const bool monochromeVersion3 = bytes[1] == 3 && bytes[3] == 1;
    return eightBits || monochromeVersion3;
}

}  // namespace

Format detectFormat(ByteView bytes) {
    if (bytes.size() < signatureLength) {
        return Format::none;
    }
    if (startsWith(bytes, std::array<std::uint8_t, 2>{'B', 'M'})) {
        return Format::bmp;
    }
    if (startsWith(bytes, std::array<std::uint8_t, 2>{0xFF, 0xD8})) {
        return Format::jpeg;
    }
    if (isIconDirectory(bytes, 1)) {
        return Format::ico;
    }
    if (isIconDirectory(bytes, 2)) {
        return Format::cur;
    }
    if (startsWith(bytes, std::array<std::uint8_t, 6>{'G', 'I', 'F', '8', '7', 'a'}) ||
        startsWith(bytes, std::array<std::uint8_t, 6>{'G', 'I', 'F', '8', '9', 'a'})) {
        return Format::gif;
    }
    if (isPcx(bytes)) {
        return Format::pcx;
    }
    return Format::none;
}

}  // namespace crumvex::picture
