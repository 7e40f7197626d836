#pragma once
// Little-endian fields of the file formats, read from a byte view.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "toolkit/text.h"

namespace crumvex::picture {

// The caller has checked that the field lies within the bytes.
inline std::uint16_t readLe16(ByteView bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t readLe32(ByteView bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

inline std::int32_t readLe32Signed(ByteView bytes, std::size_t at) {
    return static_cast<std::int32_t>(readLe32(bytes, at));
}

// The `length` bytes at `offset`, or nothing when they reach past the end. Offsets come straight
// from files, so the sum is checked without overflowing.
inline std::optional<ByteView> sliceOf(ByteView bytes, std::uint64_t offset, std::uint64_t length) {
    if (offset > bytes.size() || length > bytes.size() - offset) {
        return std::nullopt;
    }
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

}  // namespace crumvex::picture
