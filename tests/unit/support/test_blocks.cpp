// Small stand-ins for the program's constant blocks, so the handlers can be tested natively.

#include <cstdint>

#include "resources/blocks.h"

namespace crumvex::resources {

namespace {
const std::uint8_t skinBytes[] = {'S', 'K', 'I', 'N', 1, 2, 3};
const std::uint8_t libraryBytes[] = {'M', 'Z', 0x90, 0, 3};
const std::uint8_t iconBytes[] = {0, 0, 1, 0, 1, 0};
}  // namespace

ByteView skinFile() {
    return skinBytes;
}
ByteView skinLibrary() {
    return libraryBytes;
}
ByteView trayIconFile() {
    return iconBytes;
}

}  // namespace crumvex::resources
