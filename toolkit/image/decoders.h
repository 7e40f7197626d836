#pragma once
// The decoder of each format. Each expects bytes that detectFormat recognised as its format, and
// gives nothing when they are damaged or exceed the limits.

#include <optional>

#include "toolkit/image/picture.h"

namespace crumvex::picture {

std::optional<Picture> decodeBmp(ByteView bytes);
std::optional<Picture> decodeJpeg(ByteView bytes);
std::optional<Picture> decodeIcon(ByteView bytes);  // icons and cursors alike
std::optional<Picture> decodeGif(ByteView bytes);
std::optional<Picture> decodePcx(ByteView bytes);

}  // namespace crumvex::picture
