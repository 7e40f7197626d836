#include "resources/blocks.h"

#include <cstdint>

// Laid down by blocks.S, each between its begin and end label.
extern "C" {
extern const std::uint8_t crumvexSkinFileBegin[], crumvexSkinFileEnd[];
extern const std::uint8_t crumvexSkinLibraryBegin[], crumvexSkinLibraryEnd[];
extern const std::uint8_t crumvexTrayIconFileBegin[], crumvexTrayIconFileEnd[];
}

namespace crumvex::resources {

ByteView skinFile() {
    return {crumvexSkinFileBegin, crumvexSkinFileEnd};
}
ByteView skinLibrary() {
    return {crumvexSkinLibraryBegin, crumvexSkinLibraryEnd};
}
ByteView trayIconFile() {
    return {crumvexTrayIconFileBegin, crumvexTrayIconFileEnd};
}

}  // namespace crumvex::resources
