/*
 * Checks that detectFormat tells each picture format from the first six bytes of its input, and
 * answers Format::none both for near-miss signatures and for inputs shorter than six bytes. Every
 * case is a DetectionCase run through one parameterised test, in three suites: accepted
 * signatures, near misses and short inputs. A last test checks that decodePicture gives nothing
 * when no format is detected.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace crumvex::picture {
namespace {

// One input for detectFormat: name labels the case in gtest output, bytes is the whole input, and
// expected is the format it must yield.
struct DetectionCase {
    const char* name;
    Bytes bytes;
    Format expected;
};

// Found by gtest through argument-dependent lookup, so a failing case prints its name rather than
// a dump of its fields.
void PrintTo(const DetectionCase& c, std::ostream* out) {
    *out << c.name;
}

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, ReadsTheFirstSixBytes) {
    EXPECT_EQ(detectFormat(GetParam().bytes), GetParam().expected);
}

// The fifth and sixth bytes of an icon directory hold its image count, low byte first, so {1,0}
// and {0,1} are counts 1 and 256. For PCX, the second, third and fourth bytes are version,
// encoding and bits per pixel; one bit per pixel is accepted only at version 3.
INSTANTIATE_TEST_SUITE_P(
    Signatures, Detection,
    testing::Values(DetectionCase{"bmp", {'B', 'M', 0, 0, 0, 0}, Format::bmp},
                    DetectionCase{"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}, Format::jpeg},
                    DetectionCase{"ico", {0, 0, 1, 0, 1, 0}, Format::ico},
                    DetectionCase{"ico with many images", {0, 0, 1, 0, 0, 1}, Format::ico},
                    DetectionCase{"cur", {0, 0, 2, 0, 3, 0}, Format::cur},
                    DetectionCase{"gif87a", {'G', 'I', 'F', '8', '7', 'a'}, Format::gif},
                    DetectionCase{"gif89a", {'G', 'I', 'F', '8', '9', 'a'}, Format::gif},
                    DetectionCase{"pcx version 0", {0x0A, 0, 1, 8, 0, 0}, Format::pcx},
                    DetectionCase{"pcx version 5", {0x0A, 5, 1, 8, 0, 0}, Format::pcx},
                    DetectionCase{"pcx monochrome version 3", {0x0A, 3, 1, 1, 0, 0}, Format::pcx}),
    test::caseName<DetectionCase>);

// Each near miss breaks one rule of an accepted signature: letter case, the start-of-image marker,
// a zero image count, a directory type other than 1 or 2, nonzero reserved bytes, a GIF version
// other than 87a or 89a, a PCX version above 5, encoding 0, or an unaccepted bit depth.
INSTANTIATE_TEST_SUITE_P(
    NearMisses, Detection,
    testing::Values(
        DetectionCase{"lower-case bm", {'b', 'm', 0, 0, 0, 0}, Format::none},
        DetectionCase{"jpeg marker without start of image", {0xFF, 0xD9, 0, 0, 0, 0}, Format::none},
        DetectionCase{"ico without images", {0, 0, 1, 0, 0, 0}, Format::none},
        DetectionCase{"cur without images", {0, 0, 2, 0, 0, 0}, Format::none},
        DetectionCase{"icon directory of unknown type", {0, 0, 3, 0, 1, 0}, Format::none},
        DetectionCase{"icon directory with reserved bits", {1, 0, 1, 0, 1, 0}, Format::none},
        DetectionCase{"gif of another version", {'G', 'I', 'F', '9', '0', 'a'}, Format::none},
        DetectionCase{"gif in lower case", {'g', 'i', 'f', '8', '9', 'a'}, Format::none},
        DetectionCase{"pcx version 6", {0x0A, 6, 1, 8, 0, 0}, Format::none},
        DetectionCase{"pcx without run-length encoding", {0x0A, 5, 0, 8, 0, 0}, Format::none},
        DetectionCase{"pcx with 4 bits per pixel", {0x0A, 5, 1, 4, 0, 0}, Format::none},
        DetectionCase{"pcx monochrome other than version 3", {0x0A, 5, 1, 1, 0, 0}, Format::none},
        DetectionCase{"text", {'h', 'e', 'l', 'l', 'o', '!'}, Format::none}),
    test::caseName<DetectionCase>);

// Each input is a prefix of an accepted signature, so detection must require all six bytes rather
// than match on what is present.
INSTANTIATE_TEST_SUITE_P(
    ShortInputs, Detection,
    testing::Values(DetectionCase{"empty", {}, Format::none},
                    DetectionCase{"bmp in two bytes", {'B', 'M'}, Format::none},
                    DetectionCase{"jpeg in five bytes", {0xFF, 0xD8, 0xFF, 0xE0, 0}, Format::none},
                    DetectionCase{"gif in five bytes", {'G', 'I', 'F', '8', '9'}, Format::none},
                    DetectionCase{"ico without its count", {0, 0, 1, 0, 1}, Format::none}),
    test::caseName<DetectionCase>);

TEST(Detection, NoPictureDecodesToNothing) {
    EXPECT_FALSE(decodePicture(Bytes{'h', 'e', 'l', 'l', 'o', '!'}));
    EXPECT_FALSE(decodePicture(Bytes{}));
}

}  // namespace
}  // namespace crumvex::picture
