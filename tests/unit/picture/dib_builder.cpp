/*
 * Builds test inputs byte by byte from explicit fields. dibBytes writes a DibParts as a 12-byte
 * core header or an info header, then the palette, then the pixels. bmpFile puts a file header
 * before that DIB, deriving the size and pixel offset from its length. iconFile writes an icon
 * directory with offsets computed from the directory size, and then the images in the same order.
 */
#include "dib_builder.h"

#include "test_support.h"

namespace crumvex::picture::test {
namespace {

// The fields add up to 40 bytes. Any masks follow them, and a header declared larger than 40 is
// then padded with zeros up to its size.
void writeInfoHeader(ByteWriter& out, const DibParts& parts) {
    out.u32(parts.headerSize)
        .u32(static_cast<std::uint32_t>(parts.width))
        .u32(static_cast<std::uint32_t>(parts.height))
        .u16(1)
        .u16(parts.bitsPerPixel)
        .u32(parts.compression)
        .u32(0)  // image size
        .u32(0)  // horizontal resolution
        .u32(0)  // vertical resolution
        .u32(parts.colorsUsed.value_or(static_cast<std::uint32_t>(parts.palette.size())))
        .u32(0);  // important colours
    const std::size_t end = parts.headerSize;
    for (std::uint32_t mask : parts.masks) {
        out.u32(mask);
    }
    // For example, a 108-byte header with three masks has 52 bytes written, so 56 zeros follow.
    // With headerSize 40 the masks stand after the header and nothing is padded. The size check
    // also keeps end - out.size() from wrapping when the masks run past end.
    if (parts.headerSize > 40 && out.size() < end) {
        out.repeat(0, end - out.size());
    }
}

}  // namespace

Bytes dibBytes(const DibParts& parts) {
    ByteWriter out;
    // The core header has only 16-bit width and height, so the casts keep the low 16 bits of each
    // side.
    if (parts.headerSize == 12) {
        out.u32(12)
            .u16(static_cast<std::uint16_t>(parts.width))
            .u16(static_cast<std::uint16_t>(parts.height))
            .u16(1)
            .u16(parts.bitsPerPixel);
    } else {
        writeInfoHeader(out, parts);
    }
    for (std::uint32_t color : parts.palette) {
        // 0xRRGGBB is stored blue, green, red, so 0x0000FF becomes FF 00 00.
        out.u8(color & 0xFF).u8(color >> 8 & 0xFF).u8(color >> 16 & 0xFF);
        if (parts.headerSize != 12) {
            out.u8(0);
        }
    }
    return out.bytes(parts.pixels).result();
}

Bytes bmpFile(const DibParts& parts, std::optional<std::uint32_t> pixelOffset) {
    const Bytes dib = dibBytes(parts);
    // 14 is the file header: two signature bytes, then size, reserved and offset of four bytes
    // each.
    const auto fileSize = static_cast<std::uint32_t>(14 + dib.size());
    // The pixels are the last bytes of the file. A 1x1 24-bit DIB with 4 pixel bytes gives 14 + 40
    // + 4 = 58 bytes, so the offset is 54.
    const auto defaultOffset = static_cast<std::uint32_t>(fileSize - parts.pixels.size());
    ByteWriter out;
    out.bytes({'B', 'M'}).u32(fileSize).u32(0).u32(pixelOffset.value_or(defaultOffset));
    return out.bytes(dib).result();
}

Bytes iconFile(std::uint16_t type, const std::vector<IconEntry>& entries) {
    ByteWriter out;
    out.u16(0).u16(type).u16(static_cast<std::uint16_t>(entries.size()));
    // The first image begins after the 6-byte header and one 16-byte entry per image; two entries
    // put it at 38.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const IconEntry& entry : entries) {
        const auto size = static_cast<std::uint32_t>(entry.image.size());
        // Width, height, colours and reserved, then planes and bit count (the hot spot of a
        // cursor); the decoder reads sizes from the image itself.
        out.bytes({0, 0, 0, 0}).u16(1).u16(32);
        // An override lets a test point an entry outside the file or claim a wrong length. offset
        // still advances by the real size, so the entries after it stay correct.
        out.u32(entry.size.value_or(size)).u32(entry.offset.value_or(offset));
        offset += size;
    }
    for (const IconEntry& entry : entries) {
        out.bytes(entry.image);
    }
    return out.result();
}

}  // namespace crumvex::picture::test
