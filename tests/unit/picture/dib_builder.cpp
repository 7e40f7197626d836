#include "dib_builder.h"

#include "test_support.h"

namespace crumvex::picture::test {
namespace {

void writeInfoHeader(ByteWriter& out, const DibSpec& spec) {
    out.u32(spec.headerSize)
        .u32(static_cast<std::uint32_t>(spec.width))
        .u32(static_cast<std::uint32_t>(spec.height))
        .u16(1)
        .u16(spec.bitsPerPixel)
        .u32(spec.compression)
        .u32(0)  // image size
        .u32(0)  // horizontal resolution
        .u32(0)  // vertical resolution
        .u32(spec.colorsUsed.value_or(static_cast<std::uint32_t>(spec.palette.size())))
        .u32(0);  // important colours
    const std::size_t end = spec.headerSize;
    for (std::uint32_t mask : spec.masks) {
        out.u32(mask);
    }
    if (spec.headerSize > 40 && out.size() < end) {
        out.repeat(0, end - out.size());
    }
}

}  // namespace

Bytes dibBytes(const DibSpec& spec) {
    ByteWriter out;
    if (spec.headerSize == 12) {
        out.u32(12)
            .u16(static_cast<std::uint16_t>(spec.width))
            .u16(static_cast<std::uint16_t>(spec.height))
            .u16(1)
            .u16(spec.bitsPerPixel);
    } else {
        writeInfoHeader(out, spec);
    }
    for (std::uint32_t color : spec.palette) {
        out.u8(color & 0xFF).u8(color >> 8 & 0xFF).u8(color >> 16 & 0xFF);
        if (spec.headerSize != 12) {
            out.u8(0);
        }
    }
    return out.bytes(spec.pixels).result();
}

Bytes bmpFile(const DibSpec& spec, std::optional<std::uint32_t> pixelOffset) {
    const Bytes dib = dibBytes(spec);
    const auto fileSize = static_cast<std::uint32_t>(14 + dib.size());
    const auto defaultOffset = static_cast<std::uint32_t>(fileSize - spec.pixels.size());
    ByteWriter out;
    out.bytes({'B', 'M'}).u32(fileSize).u32(0).u32(pixelOffset.value_or(defaultOffset));
    return out.bytes(dib).result();
}

Bytes iconFile(std::uint16_t type, const std::vector<IconEntry>& entries) {
    ByteWriter out;
    out.u16(0).u16(type).u16(static_cast<std::uint16_t>(entries.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const IconEntry& entry : entries) {
        const auto size = static_cast<std::uint32_t>(entry.image.size());
        // Width, height, colours and reserved, then planes and bit count (the hot spot of a
        // cursor); the decoder reads sizes from the image itself.
        out.bytes({0, 0, 0, 0}).u16(1).u16(32);
        out.u32(entry.size.value_or(size)).u32(entry.offset.value_or(offset));
        offset += size;
    }
    for (const IconEntry& entry : entries) {
        out.bytes(entry.image);
    }
    return out.result();
}

}  // namespace crumvex::picture::test
