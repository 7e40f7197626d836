#include "common/byte_reader.h"
#include "toolkit/picture/decoders.h"
#include "toolkit/picture/dib.h"

namespace crumvex::picture {

// A BMP file: a 14-byte file header whose last field is the offset of the pixels, then a DIB.
std::optional<Picture> decodeBmp(ByteView bytes, const StopCheck& stop) {
    constexpr std::size_t fileHeaderSize = 14;
    if (bytes.size() < fileHeaderSize) {
        return std::nullopt;
    }
    const auto info = readDibInfo(bytes.subspan(fileHeaderSize));
    if (!info) {
        return std::nullopt;
    }
    // The pixels may not overlap the header and palette; the file size field is often wrong and
    // plays no part.
    const auto pixelOffset = ByteReader(bytes).u32At(10);
    if (!pixelOffset || *pixelOffset < fileHeaderSize + info->tablesEnd ||
        *pixelOffset > bytes.size()) {
        return std::nullopt;
    }
    auto image = decodeDibPixels(*info, bytes.subspan(*pixelOffset), stop);
    if (!image) {
        return std::nullopt;
    }
    return std::move(image->picture);
}

}  // namespace crumvex::picture
