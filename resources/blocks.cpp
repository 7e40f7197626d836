#include "resources/blocks.h"

#include <cstdint>

// Laid down by blocks.S, each between its begin and end label.
extern "C" {
extern const std::uint8_t crumvex_skin_file_begin[], crumvex_skin_file_end[];
extern const std::uint8_t crumvex_skin_library_begin[], crumvex_skin_library_end[];
extern const std::uint8_t crumvex_tray_icon_file_begin[], crumvex_tray_icon_file_end[];
}

namespace crumvex::resources {

ByteView skinFile() {
    return {crumvex_skin_file_begin, crumvex_skin_file_end};
}
ByteView skinLibrary() {
    return {crumvex_skin_library_begin, crumvex_skin_library_end};
}
ByteView trayIconFile() {
    return {crumvex_tray_icon_file_begin, crumvex_tray_icon_file_end};
}

}  // namespace crumvex::resources
