#pragma once
// Helpers of the picture tests: fixture files, pixel access, and little-endian byte building.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/picture/picture.h"

namespace crumvex::picture::test {

inline constexpr std::uint32_t red = 0xFFFF0000;
inline constexpr std::uint32_t lime = 0xFF00FF00;
inline constexpr std::uint32_t blue = 0xFF0000FF;
inline constexpr std::uint32_t white = 0xFFFFFFFF;
inline constexpr std::uint32_t black = 0xFF000000;
inline constexpr std::uint32_t clear = 0x00000000;

// The bytes of tests/unit/picture/fixtures/<name>; fails the test when the file is missing.
Bytes readFixture(const std::string& name);

// Decodes a fixture that must be a still picture (one frame, delay 0) of the given size; fails the
// test and gives nothing otherwise.
std::optional<Picture> decodeStill(const std::string& fixture, int width, int height);

std::uint32_t pixelAt(const Picture& picture, int x, int y, std::size_t frame = 0);

// The 16x16 picture most fixtures show: 8x8 quadrants red, lime / blue, white.
Pixels quadrants();

// Pixels from rows of letters: R red, G lime, B blue, W white, K black, '.' transparent.
Pixels pixelsOf(std::initializer_list<std::string_view> rows);

// The largest difference between two colours in any of the four channels.
int channelDistance(std::uint32_t a, std::uint32_t b);

// A gtest name for a parameterised case from its description: letters, digits and underscores.
std::string testName(const std::string& description);

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return testName(info.param.name);
}

// Builds file bytes field by field.
class ByteWriter {
  public:
    ByteWriter& u8(std::uint8_t value);
    ByteWriter& u16(std::uint16_t value);
    ByteWriter& u32(std::uint32_t value);
    ByteWriter& bytes(std::initializer_list<std::uint8_t> values);
    ByteWriter& bytes(const Bytes& values);
    ByteWriter& repeat(std::uint8_t value, std::size_t count);
    std::size_t size() const { return bytes_.size(); }
    const Bytes& result() const { return bytes_; }

  private:
    Bytes bytes_;
};

}  // namespace crumvex::picture::test
