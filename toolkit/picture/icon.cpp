#include <algorithm>
#include <array>
#include <vector>

#include "common/byte_reader.h"
#include "toolkit/picture/decoders.h"
#include "toolkit/picture/dib.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

constexpr std::size_t directoryHeaderSize = 6;
constexpr std::size_t directoryEntrySize = 16;

struct Candidate {
    ByteView image;  // the entry's bytes: a DIB whose height covers the image and its mask
    DibInfo info;    // with the picture's own height
    std::int64_t area = 0;
};

bool isPng(ByteView image) {
    constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return image.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), image.begin());
}

// An entry that can be shown: its bytes inside the file, holding an uncompressed DIB. PNG
// entries are passed over, as there is no PNG decoder here.
std::optional<Candidate> candidateAt(ByteView bytes, std::size_t entry) {
    const ByteReader file(bytes);
    const auto offset = file.u32At(entry + 12);
    const auto size = file.u32At(entry + 8);
    const auto image = offset && size ? file.slice(*offset, *size) : std::nullopt;
    if (!image || isPng(*image)) {
        return std::nullopt;
    }
    auto info = readDibInfo(*image);
    if (!info || info->topDown || info->height < 2 ||
        (info->compression != DibCompression::none &&
         info->compression != DibCompression::bitfields)) {
        return std::nullopt;
    }
    info->height /= 2;
    const std::int64_t area = std::int64_t{info->width} * info->height;
    return Candidate{*image, std::move(*info), area};
}

// The largest image, and among equals the one with the most colours.
bool isBetter(const Candidate& a, const Candidate& b) {
    if (a.area != b.area) {
        return a.area > b.area;
    }
    return a.info.bitsPerPixel > b.info.bitsPerPixel;
}

// The 1-bit AND mask that follows the colour rows, or nothing when it leaves the entry.
std::optional<ByteView> andMaskOf(const Candidate& candidate) {
    const DibInfo& info = candidate.info;
    const auto height = static_cast<std::size_t>(info.height);
    const std::size_t colorBytes = dibStride(info.width, info.bitsPerPixel) * height;
    return ByteReader(candidate.image)
        .slice(info.tablesEnd + colorBytes, dibStride(info.width, 1) * height);
}

// A set bit of the mask makes its pixel transparent; rows go bottom-up like the colour rows.
void applyAndMask(const DibInfo& info, ByteView mask, std::span<std::uint32_t> pixels) {
    const auto width = static_cast<std::size_t>(info.width);
    const auto height = static_cast<std::size_t>(info.height);
    const std::size_t stride = dibStride(info.width, 1);
    for (std::size_t y = 0; y < height; ++y) {
        const ByteView row = mask.subspan(y * stride, stride);
        const auto out = pixels.subspan((height - 1 - y) * width, width);
        for (std::size_t x = 0; x < width; ++x) {
            if ((row[x / 8] >> (7 - x % 8) & 1) != 0) {
                out[x] = transparent;
            }
        }
    }
}

}  // namespace

// Icons and cursors share one layout: a directory of images, from which the best is shown.
std::optional<Picture> decodeIcon(ByteView bytes, const StopCheck& stop) {
    if (bytes.size() < directoryHeaderSize) {
        return std::nullopt;
    }
    const std::size_t count = ByteReader(bytes).u16At(4).value_or(0);
    if (bytes.size() < directoryHeaderSize + count * directoryEntrySize) {
        return std::nullopt;
    }
    std::optional<Candidate> best;
    for (std::size_t i = 0; i < count; ++i) {
        auto candidate = candidateAt(bytes, directoryHeaderSize + i * directoryEntrySize);
        if (candidate && (!best || isBetter(*candidate, *best))) {
            best = std::move(candidate);
        }
    }
    if (!best) {
        return std::nullopt;
    }
    auto image = decodeDibPixels(best->info, best->image.subspan(best->info.tablesEnd), stop);
    if (!image) {
        return std::nullopt;
    }
    // Every image carries the mask, even a 32-bit one whose own alpha makes it unnecessary.
    const auto mask = andMaskOf(*best);
    if (!mask) {
        return std::nullopt;
    }
    if (!image->usesAlpha) {
        applyAndMask(best->info, *mask, image->picture.frames.front().pixels);
    }
    return std::move(image->picture);
}

}  // namespace crumvex::picture
