/*
 * Sends the bytes to the decoder of the format detectFormat reports, and premultiplies a decoded
 * picture's pixels for blending. decodePicture turns an allocation failure anywhere inside a
 * decoder into no picture. premultiply rewrites every frame in place.
 */
#include "toolkit/picture/picture.h"

#include <new>

#include "toolkit/picture/decoders.h"

namespace crumvex::picture {
namespace {

std::optional<Picture> decodeFormat(Format format, ByteView bytes, const StopCheck& stop) {
    switch (format) {
        case Format::bmp:
            return decodeBmp(bytes, stop);
        case Format::jpeg:
            return decodeJpeg(bytes, stop);
        case Format::ico:
        // Icons and cursors share one decoder.
        case Format::cur:
            return decodeIcon(bytes, stop);
        case Format::gif:
            return decodeGif(bytes, stop);
        case Format::pcx:
            return decodePcx(bytes, stop);
        // An unrecognised format gives no picture.
        case Format::none:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Picture> decodePicture(ByteView bytes, const StopCheck& stop) {
    try {
        return decodeFormat(detectFormat(bytes), bytes, stop);
    } catch (const std::bad_alloc&) {
        // The limits keep every buffer reasonable, but a machine short of memory still says no.
        return std::nullopt;
    }
}

void premultiply(Picture& picture) {
    for (Frame& frame : picture.frames) {
        for (std::uint32_t& argb : frame.pixels) {
            const std::uint32_t alpha = argb >> 24;
            // Opaque pixels stay as they are, since scaling by 255/255 would change nothing.
            if (alpha == 255) {
                continue;
            }
            const auto scale = [alpha](std::uint32_t channel) {
                // Adding 127 rounds to nearest: channel 1 at alpha 128 is exactly 0.502, and (128
                // + 127) / 255 gives 1 where plain division gives 0. Alpha 0 turns every channel
                // to 0.
                return (channel * alpha + 127) / 255;
            };
            argb = (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) |
                   (scale((argb >> 8) & 0xFF) << 8) | scale(argb & 0xFF);
        }
    }
}

}  // namespace crumvex::picture
