#pragma once
// The decoder of each format. Each expects bytes that detectFormat recognised as its format, and
// gives nothing when they are damaged, exceed the limits or the stop check ends the decoding.

#include <optional>

#include "toolkit/picture/picture.h"

namespace crumvex::picture {

std::optional<Picture> decodeBmp(ByteView bytes, const StopCheck& stop = {});
std::optional<Picture> decodeJpeg(ByteView bytes, const StopCheck& stop = {});
// Icons and cursors alike.
std::optional<Picture> decodeIcon(ByteView bytes, const StopCheck& stop = {});
std::optional<Picture> decodeGif(ByteView bytes, const StopCheck& stop = {});
std::optional<Picture> decodePcx(ByteView bytes, const StopCheck& stop = {});

}  // namespace crumvex::picture
