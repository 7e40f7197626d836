#include <gtest/gtest.h>

// jpeglib.h needs the size_t and FILE of these headers first.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace crumvex::picture {
namespace {

// Largest channel difference from the quadrants anywhere in the picture.
int distanceFromQuadrants(const Picture& picture) {
    const auto expected = test::quadrants();
    int distance = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        distance =
            std::max(distance, test::channelDistance(picture.frames[0].pixels[i], expected[i]));
    }
    return distance;
}

TEST(Jpeg, DecodesColourProgressiveAndCmykFixtures) {
    // JPEG is lossy: the tolerance covers quantisation and the chroma subsampling of the
    // progressive fixture, but not a channel or a quadrant in the wrong place.
    const std::pair<const char*, int> fixtures[] = {
        {"quadrants.jpg", 8}, {"progressive.jpg", 64}, {"cmyk.jpg", 8}};
    for (const auto& [name, tolerance] : fixtures) {
        SCOPED_TRACE(name);
        const auto picture = test::decodeStill(name, 16, 16);
        ASSERT_TRUE(picture);
        EXPECT_LE(distanceFromQuadrants(*picture), tolerance);
        // Quadrant centres are far from any edge.
        for (const auto& [x, y] : {std::pair{4, 4}, {12, 4}, {4, 12}, {12, 12}}) {
            EXPECT_LE(
                test::channelDistance(test::pixelAt(*picture, x, y), test::quadrants()[y * 16 + x]),
                8)
                << "at " << x << "," << y;
        }
    }
}

TEST(Jpeg, GreyscaleBecomesEqualChannels) {
    const auto picture = test::decodeStill("grey.jpg", 16, 16);
    ASSERT_TRUE(picture);
    for (const auto& [x, y, level] :
         {std::tuple{4, 4, 0x00}, {12, 4, 0x40}, {4, 12, 0xC0}, {12, 12, 0xFF}}) {
        const std::uint32_t grey = 0xFF000000u | level * 0x010101u;
        EXPECT_LE(test::channelDistance(test::pixelAt(*picture, x, y), grey), 4)
            << "at " << x << "," << y;
    }
    for (std::uint32_t pixel : picture->frames[0].pixels) {
        ASSERT_EQ(pixel >> 16 & 0xFF, pixel & 0xFF);
        ASSERT_EQ(pixel >> 8 & 0xFF, pixel & 0xFF);
    }
}

// The frame header (start of frame marker) of a fixture: its height is at +5, width at +7.
std::size_t frameHeaderOf(const Bytes& bytes, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] == 0xFF && bytes[i + 1] == marker) {
            return i;
        }
    }
    ADD_FAILURE() << "no frame header";
    return 0;
}

Bytes withSize(const char* fixture, std::uint8_t marker, std::uint16_t width,
               std::uint16_t height) {
    Bytes bytes = test::readFixture(fixture);
    const std::size_t at = frameHeaderOf(bytes, marker);
    bytes[at + 5] = static_cast<std::uint8_t>(height >> 8);
    bytes[at + 6] = static_cast<std::uint8_t>(height);
    bytes[at + 7] = static_cast<std::uint8_t>(width >> 8);
    bytes[at + 8] = static_cast<std::uint8_t>(width);
    return bytes;
}

TEST(Jpeg, LyingSizesAreNothing) {
    constexpr std::uint8_t baseline = 0xC0;
    constexpr std::uint8_t progressive = 0xC2;
    EXPECT_FALSE(decodePicture(withSize("quadrants.jpg", baseline, 65535, 16)));
    EXPECT_FALSE(decodePicture(withSize("quadrants.jpg", baseline, 16384, 16384)));
    EXPECT_FALSE(decodePicture(withSize("quadrants.jpg", baseline, 0, 16)));
    // The data of 16x16 cannot fill 4096x4096: the picture ends early.
    EXPECT_FALSE(decodePicture(withSize("quadrants.jpg", baseline, 4096, 4096)));
    EXPECT_FALSE(decodePicture(withSize("progressive.jpg", progressive, 4096, 4096)));
}

// Scans that refine coefficients [first, last] one at a time, from `fromBit` down to bit 0: the
// first scan of each sends its top bits, each further scan one bit more.
std::vector<jpeg_scan_info> refiningScans(int first, int last, int fromBit) {
    std::vector<jpeg_scan_info> scans;
    for (int coefficient = first; coefficient <= last; ++coefficient) {
        for (int bit = fromBit; bit >= 0; --bit) {
            const int previous = bit == fromBit ? 0 : bit + 1;
            scans.push_back({1, {0}, coefficient, coefficient, previous, bit});
        }
    }
    return scans;
}

// A valid progressive greyscale JPEG of side x side pixels, a grey ramp from left to right.
Bytes progressiveJpeg(int side, std::vector<jpeg_scan_info> scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(side);
    info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(side));
    for (int x = 0; x < side; ++x) {
        row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>(x * 256 / side);
    }
    JSAMPROW rows[] = {row.data()};
    while (info.next_scanline < info.image_height) {
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
    return Bytes(buffer, buffer + size);
}

constexpr int lowestBit = 10;  // the most successive approximation libjpeg allows

// The DC bit by bit, then each AC coefficient in three steps: 11 + 63 * 3 = 200 scans.
std::vector<jpeg_scan_info> twoHundredScans() {
    auto scans = refiningScans(0, 0, lowestBit);
    const auto ac = refiningScans(1, 63, 2);
    scans.insert(scans.end(), ac.begin(), ac.end());
    return scans;
}

struct ScanWorkCase {
    std::string name;
    int side;
    std::vector<jpeg_scan_info> scans;
    bool decodes;
};

void PrintTo(const ScanWorkCase& c, std::ostream* out) {
    *out << c.name;
}

class JpegScanWork : public testing::TestWithParam<ScanWorkCase> {};

// Each scan walks the whole picture; in a large one many scans would only burn time. All scans
// together may walk 32 times the largest picture's pixels, and there may be at most 500.
TEST_P(JpegScanWork, ScansTimesPixelsAreBounded) {
    const auto& param = GetParam();
    const auto picture = decodePicture(progressiveJpeg(param.side, param.scans));
    EXPECT_EQ(picture.has_value(), param.decodes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JpegScanWork,
    testing::Values(
        // One scan for each bit of the DC and of each of the 63 AC coefficients.
        ScanWorkCase{"704 scans of 8x8", 8, refiningScans(0, 63, lowestBit), false},
        ScanWorkCase{"200 scans of 1024x1024", 1024, twoHundredScans(), true},
        ScanWorkCase{"200 scans of 2048x2048", 2048, twoHundredScans(), false}),
    test::caseName<ScanWorkCase>);

}  // namespace
}  // namespace crumvex::picture
