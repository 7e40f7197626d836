/*
 * Implements the picture test helpers: fixture loading, a decode wrapper that checks for a still
 * picture of a given size, pixel lookup and comparison, pixels spelled by letters, gtest name
 * cleaning, and ByteWriter. Every ByteWriter method appends to one buffer and returns the writer,
 * so fields chain in file order.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace crumvex::picture::test {

Bytes readFixture(const std::string& name) {
    // The fixture folder comes from the PICTURE_FIXTURES macro.
    const std::string path = std::string(PICTURE_FIXTURES) + "/" + name;
    std::ifstream file(path, std::ios::binary);
    // A missing file fails the expectation but still yields empty bytes, so the caller goes on.
    EXPECT_TRUE(file) << "missing fixture " << path;
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<Picture> decodeStill(const std::string& fixture, int width, int height) {
    auto picture = decodePicture(readFixture(fixture));
    EXPECT_TRUE(picture) << fixture;
    if (!picture) {
        return std::nullopt;
    }
    EXPECT_EQ(picture->width, width);
    EXPECT_EQ(picture->height, height);
    EXPECT_EQ(picture->frames.size(), 1u);
    // Returning nothing here keeps callers from indexing frames[0] of an empty or unexpected frame
    // list.
    if (picture->frames.size() != 1) {
        return std::nullopt;
    }
    EXPECT_EQ(picture->frames[0].delayMilliseconds, 0);
    return picture;
}

std::uint32_t pixelAt(const Picture& picture, int x, int y, std::size_t frame) {
    // Row-major: (12, 4) in a 16-wide picture is index 76. at() throws std::out_of_range for a bad
    // frame or position, which gtest reports as a failure.
    return picture.frames.at(frame).pixels.at(static_cast<std::size_t>(y * picture.width + x));
}

Pixels quadrants() {
    Pixels pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The top half is red on the left and lime on the right; the bottom half is blue and
            // white.
            pixels.push_back(y < 8 ? (x < 8 ? red : lime) : (x < 8 ? blue : white));
        }
    }
    return pixels;
}

Pixels pixelsOf(std::initializer_list<std::string_view> rows) {
    Pixels pixels;
    for (std::string_view row : rows) {
        for (char letter : row) {
            switch (letter) {
                case 'R':
                    pixels.push_back(red);
                    break;
                case 'G':
                    pixels.push_back(lime);
                    break;
                case 'B':
                    pixels.push_back(blue);
                    break;
                case 'W':
                    pixels.push_back(white);
                    break;
                case 'K':
                    pixels.push_back(black);
                    break;
                case '.':
                    pixels.push_back(clear);
                    break;
                default:
                    // An unknown letter adds no pixel, so that row comes out shorter.
                    ADD_FAILURE() << "no colour for '" << letter << "'";
            }
        }
    }
    return pixels;
}

int channelDistance(std::uint32_t a, std::uint32_t b) {
    int distance = 0;
    // The four shifts take blue, green, red and alpha in turn: 0xFF101010 against 0xFF202020 gives
    // 16.
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference =
            static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        distance = std::max(distance, std::abs(difference));
    }
    return distance;
}

std::string testName(const std::string& description) {
    std::string name = description;
    for (char& c : name) {
        // The cast to unsigned char keeps isalnum defined for bytes above 127, which become
        // underscores: "704 scans of 8x8" gives "704_scans_of_8x8".
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

ByteWriter& ByteWriter::u8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t value) {
    // Low byte first: u16(0x1234) writes 0x34, 0x12. u32 writes its low half first, so all four
    // bytes come out least significant first.
    return u8(static_cast<std::uint8_t>(value)).u8(static_cast<std::uint8_t>(value >> 8));
}

ByteWriter& ByteWriter::u32(std::uint32_t value) {
    return u16(static_cast<std::uint16_t>(value)).u16(static_cast<std::uint16_t>(value >> 16));
}

ByteWriter& ByteWriter::bytes(std::initializer_list<std::uint8_t> values) {
    bytes_.insert(bytes_.end(), values);
    return *this;
}

ByteWriter& ByteWriter::bytes(const Bytes& values) {
    bytes_.insert(bytes_.end(), values.begin(), values.end());
    return *this;
}

ByteWriter& ByteWriter::repeat(std::uint8_t value, std::size_t count) {
    bytes_.insert(bytes_.end(), count, value);
    return *this;
}

}  // namespace crumvex::picture::test
