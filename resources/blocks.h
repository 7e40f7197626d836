#pragma once
// The three constant blocks the program carries.

#include "toolkit/text.h"

namespace crumvex::resources {

// The skin file written as "TalvoSkin" and handed to the skin kit.
ByteView skinFile();
// The skin kit's library, written as "Skin.dll" and loaded as "skin.dll".
ByteView skinLibrary();
// The notification-area icon: an icon file with one 96x96 image at 32 bits per pixel.
ByteView trayIconFile();

}  // namespace crumvex::resources
