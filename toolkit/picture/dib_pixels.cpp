/*
 * Turns the pixel bytes of a DIB into the ARGB pixels of a one-frame picture. decodeDibPixels
 * sends run-length data to decodeDibRle and everything else to decodeRows. decodeRows checks the
 * data length once, then hands each row to the indexed, 24-bit or masked decoder, flipping
 * bottom-up rows into top-down order. A 16- or 32-bit format is built once from the header's four
 * masks and rejects the file if any mask is unusable. The result says whether alpha is used; an
 * alpha channel of all zeros is made opaque instead.
 */
#include <algorithm>
#include <bit>

#include "common/byte_reader.h"
#include "toolkit/picture/dib.h"
#include "toolkit/picture/limits.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

// One channel of a 16- or 32-bit pixel, scaled to eight bits. A zero mask gives zero.
class Channel {
  public:
    // Nothing for a mask whose bits are not one contiguous run.
    static std::optional<Channel> fromMask(std::uint32_t mask) {
        Channel channel;
        if (mask == 0) {
            return channel;
        }
        channel.mask_ = mask;
        channel.shift_ = std::countr_zero(mask);
        const std::uint32_t run = mask >> channel.shift_;
        // `run & (run + 1)` is zero only when `run` is all ones: mask 0x0F0 gives shift 4, run
        // 0xF, and 0xF & 0x10 = 0, so four bits; mask 0x0B0 gives run 0xB, and 0xB & 0xC = 8, so
        // it is rejected.
        if ((run & (run + 1)) != 0) {
            return std::nullopt;
        }
        channel.bits_ = std::popcount(run);
        return channel;
    }

    bool present() const { return bits_ > 0; }

    std::uint32_t extract(std::uint32_t pixel) const {
        const std::uint32_t value = (pixel & mask_) >> shift_;
        // Wider channels keep their top eight bits: a 10-bit 1023 >> 2 = 255.
        if (bits_ >= 8) {
            return value >> (bits_ - 8);
        }
        // Narrower channels are stretched to 0–255: a 5-bit 31 gives 31 * 255 / 31 = 255, and 16
        // gives 16 * 255 / 31 = 131.
        return bits_ == 0 ? 0 : value * 255 / ((1u << bits_) - 1);
    }

  private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
};

struct MaskedFormat {
    Channel red, green, blue, alpha;

    static std::optional<MaskedFormat> fromMasks(const std::array<std::uint32_t, 4>& masks) {
        const auto red = Channel::fromMask(masks[0]);
        const auto green = Channel::fromMask(masks[1]);
        const auto blue = Channel::fromMask(masks[2]);
        const auto alpha = Channel::fromMask(masks[3]);
        if (!red || !green || !blue || !alpha) {
            return std::nullopt;
        }
        return MaskedFormat{*red, *green, *blue, *alpha};
    }

    std::uint32_t decode(std::uint32_t pixel) const {
        // Without an alpha mask every pixel is opaque.
        const std::uint32_t opacity = alpha.present() ? alpha.extract(pixel) : 0xFF;
        return argb(opacity, red.extract(pixel), green.extract(pixel), blue.extract(pixel));
    }
};

void decodeIndexedRow(ByteView row, const DibInfo& info, std::span<std::uint32_t> out) {
    const auto depth = static_cast<std::size_t>(info.bitsPerPixel);
    const std::size_t perByte = 8 / depth;
    const unsigned valueMask = (1u << depth) - 1;
    for (std::size_t x = 0; x < out.size(); ++x) {
        // The leftmost pixel sits in the high bits: at 4 bits, x = 0 shifts by 4 and x = 1 by 0;
        // at 1 bit, x = 3 shifts by 4.
        const auto shift = 8 - depth - x % perByte * depth;
        const unsigned index = row[x / perByte] >> shift & valueMask;
        // An index past the palette gives opaque black rather than reading outside it.
        out[x] = index < info.palette.size() ? info.palette[index] : opaque(0, 0, 0);
    }
}

void decodeBgrRow(ByteView row, std::span<std::uint32_t> out) {
    for (std::size_t x = 0; x < out.size(); ++x) {
        // Each pixel is stored as blue, green, red.
        out[x] = opaque(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    }
}

void decodeMaskedRow(ByteView row, int bitsPerPixel, const MaskedFormat& format,
                     std::span<std::uint32_t> out) {
    // The row was cut to hold every pixel: no read falls short.
    const ByteReader pixels(row);
    for (std::size_t x = 0; x < out.size(); ++x) {
        const std::uint32_t pixel =
            bitsPerPixel == 16 ? pixels.u16At(x * 2).value_or(0) : pixels.u32At(x * 4).value_or(0);
        out[x] = format.decode(pixel);
    }
}

// An alpha channel that is zero everywhere was never meant as one: such files are opaque.
bool keepAlphaIfUsed(std::span<std::uint32_t> pixels) {
    const bool used = std::any_of(pixels.begin(), pixels.end(),
                                  [](std::uint32_t pixel) { return (pixel & alphaMask) != 0; });
    if (!used) {
        for (auto& pixel : pixels) {
            // With no pixel using alpha, every alpha bit is set so the picture shows opaque.
            pixel |= alphaMask;
        }
    }
    return used;
}

// Uncompressed rows; returns whether the pixels carry alpha, or nothing for damaged data.
std::optional<bool> decodeRows(const DibInfo& info, ByteView data, std::span<std::uint32_t> pixels,
                               const StopCheck& stop) {
    std::optional<MaskedFormat> masked;
    // Only 16- and 32-bit rows go through the masks; a bad mask rejects the whole picture before
    // any row is read.
    if (info.bitsPerPixel == 16 || info.bitsPerPixel == 32) {
        masked = MaskedFormat::fromMasks(info.masks);
        if (!masked) {
            return std::nullopt;
        }
    }
    const auto width = static_cast<std::size_t>(info.width);
    const auto height = static_cast<std::size_t>(info.height);
    const std::size_t stride = dibStride(info.width, info.bitsPerPixel);
    const std::size_t rowBytes = (width * static_cast<std::size_t>(info.bitsPerPixel) + 7) / 8;
    // The last row needs no padding after it.
    if (data.size() < (height - 1) * stride + rowBytes) {
        return std::nullopt;
    }
    for (std::size_t y = 0; y < height; ++y) {
        if (stopped(stop)) {
            return std::nullopt;
        }
        const ByteView row = data.subspan(y * stride, rowBytes);
        // Bottom-up files store the lowest row first, so stored row 0 goes to output row height -
        // 1.
        const std::size_t outRow = info.topDown ? y : height - 1 - y;
        const auto out = pixels.subspan(outRow * width, width);
        if (masked) {
            decodeMaskedRow(row, info.bitsPerPixel, *masked, out);
        } else if (info.bitsPerPixel == 24) {
            decodeBgrRow(row, out);
        } else {
            decodeIndexedRow(row, info, out);
        }
    }
    // Only a masked format with an alpha mask can report alpha; 24-bit and indexed pictures always
    // give false.
    return masked && masked->alpha.present() && keepAlphaIfUsed(pixels);
}

}  // namespace

std::optional<DibImage> decodeDibPixels(const DibInfo& info, ByteView pixels,
                                        const StopCheck& stop) {
    const bool runLength =
        info.compression == DibCompression::rle8 || info.compression == DibCompression::rle4;
    // Run-length codes may skip pixels, which stay transparent; uncompressed rows write them all.
    auto picture = runLength ? stillPicture(info.width, info.height, transparent)
                             : blankPicture(info.width, info.height);
    if (!picture) {
        return std::nullopt;
    }
    auto& out = picture->frames.front().pixels;
    if (runLength) {
        if (!decodeDibRle(info, pixels, out, stop)) {
            return std::nullopt;
        }
        // Run-length pictures always report alpha, as pixels the codes skip stay transparent.
        return DibImage{std::move(*picture), true};
    }
    const auto usesAlpha = decodeRows(info, pixels, out, stop);
    if (!usesAlpha) {
        return std::nullopt;
    }
    return DibImage{std::move(*picture), *usesAlpha};
}

}  // namespace crumvex::picture
