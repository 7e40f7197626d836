#include "toolkit/image/picture.h"

#include <new>

#include "toolkit/image/decoders.h"

namespace crumvex::picture {
namespace {

std::optional<Picture> decodeFormat(Format format, ByteView bytes) {
    switch (format) {
        case Format::bmp:
            return decodeBmp(bytes);
        case Format::jpeg:
            return decodeJpeg(bytes);
        case Format::ico:
        case Format::cur:
            return decodeIcon(bytes);
        case Format::gif:
            return decodeGif(bytes);
        case Format::pcx:
            return decodePcx(bytes);
        case Format::none:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Picture> decodePicture(ByteView bytes) {
    try {
        return decodeFormat(detectFormat(bytes), bytes);
    } catch (const std::bad_alloc&) {
        // The limits keep every buffer reasonable, but a machine short of memory still says no.
        return std::nullopt;
    }
}

}  // namespace crumvex::picture
