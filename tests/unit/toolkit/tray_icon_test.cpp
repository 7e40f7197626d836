/*
 * Checks three pure helpers behind the tray icon: mapping a mouse notification code to a click
 * kind or to none, cutting a tip text to at most 62 bytes, and finding the image that an icon
 * file's first directory entry points at. The icon cases build a valid file with iconFile and then
 * spoil one field at a time, so each refusal has a single cause.
 */
#include "toolkit/internal/tray_icon.h"

#include <gtest/gtest.h>

namespace crumvex {
namespace {

TEST(TrayClickOf, FollowsTheMouseNotification) {
    EXPECT_EQ(trayClickOf(0x0202), TrayClick::left);        // left button released
    EXPECT_EQ(trayClickOf(0x0203), TrayClick::leftDouble);  // left double click
    EXPECT_EQ(trayClickOf(0x0205), TrayClick::right);       // right button released
    EXPECT_EQ(trayClickOf(0x007B), TrayClick::right);       // context menu
    for (unsigned other : {0x0200u, 0x0201u, 0x0204u, 0x0206u, 0x0207u, 0x0208u, 0x0400u}) {
        EXPECT_EQ(trayClickOf(other), std::nullopt) << other;
    }
}

TEST(TrayTip, IsCutAfter62Bytes) {
    EXPECT_EQ(trayTip(std::nullopt), "");
    EXPECT_EQ(trayTip(Text("Crumvex")), "Crumvex");
    EXPECT_EQ(trayTip(Text(62, 'x')), Text(62, 'x'));
    EXPECT_EQ(trayTip(Text(63, 'x')), Text(62, 'x'));
}

// Lays out a 6-byte header and one 16-byte directory entry, little-endian, then zeros up to total.
// Offset 22 therefore puts the image right after the entry, and size 100 needs a total of 122.
Bytes iconFile(std::uint8_t width, std::uint8_t height, std::uint32_t size, std::uint32_t offset,
               std::size_t total) {
    Bytes bytes(total, 0);
    bytes[2] = 1;  // type: icon
    bytes[4] = 1;  // one image
    bytes[6] = width;
    bytes[7] = height;
    for (int i = 0; i < 4; ++i) {
        bytes[14 + i] = std::uint8_t(size >> (8 * i));
        bytes[18 + i] = std::uint8_t(offset >> (8 * i));
    }
    return bytes;
}

TEST(FirstIconImage, FindsTheImageTheDirectoryPointsAt) {
    const Bytes file = iconFile(96, 96, 100, 22, 122);
    const auto image = firstIconImage(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 96);
    EXPECT_EQ(image->height, 96);
    // The image is a view into the file's own storage rather than a copy, so the file must outlive
    // it.
    EXPECT_EQ(image->bits.data(), file.data() + 22);
    EXPECT_EQ(image->bits.size(), 100u);

    const auto large = firstIconImage(iconFile(0, 0, 10, 22, 32));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 256) << "0 stands for 256";
}

TEST(FirstIconImage, RefusesWhatIsNoReadableIconFile) {
    EXPECT_FALSE(firstIconImage({}));
    // Offset 22 plus size 100 ends at byte 122, which is one past the end of a 121-byte file.
    EXPECT_FALSE(firstIconImage(iconFile(96, 96, 100, 22, 121))) << "image past the end";
    EXPECT_FALSE(firstIconImage(iconFile(96, 96, 0, 22, 122))) << "empty image";
    EXPECT_FALSE(firstIconImage(iconFile(96, 96, 0xFFFFFFFF, 0xFFFFFFFF, 122))) << "overflow";
    Bytes cursor = iconFile(96, 96, 100, 22, 122);
    cursor[2] = 2;
    EXPECT_FALSE(firstIconImage(cursor)) << "a cursor file";
    Bytes noImages = iconFile(96, 96, 100, 22, 122);
    noImages[4] = 0;
    EXPECT_FALSE(firstIconImage(noImages));
    EXPECT_FALSE(firstIconImage(Bytes(21, 0)));
}

}  // namespace
}  // namespace crumvex
