#pragma once
// Texts from platform functions that fill a caller's buffer and report a size. The size is only
// a hint: one platform reports characters where it wrote bytes, another cuts the text without a
// NUL, a third cuts it and ends it with one. So a text is taken only when its NUL lies inside
// the buffer with room to spare; otherwise the buffer grows and the call is made again, until
// the text would be longer than the limit.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crumvex {

// `fill(buffer, capacity)` writes at most `capacity` characters and returns the size it reports,
// or 0 when it failed. Gives the text, or nothing when the call fails or the text is longer than
// `limit` characters.
template <class Char, class Fill>
std::optional<std::basic_string<Char>> readTerminatedText(Fill fill, std::size_t limit,
                                                          std::size_t firstCapacity = 256) {
    // The text, its NUL and one spare place.
    const std::size_t largest = limit + 2;
    std::size_t capacity = std::clamp<std::size_t>(firstCapacity, 2, largest);
    std::vector<Char> buffer;
    for (;;) {
        // Anything but NUL, so that a NUL found was written by the call.
        buffer.assign(capacity, Char('#'));
        const std::uint32_t reported = fill(buffer.data(), std::uint32_t(capacity));
        if (reported == 0) {
            return std::nullopt;
        }
        const auto end = std::find(buffer.begin(), buffer.end(), Char(0));
        const auto length = std::size_t(end - buffer.begin());
        if (length + 1 < capacity) {
            return std::basic_string<Char>(buffer.data(), length);
        }
        if (capacity == largest) {
            return std::nullopt;
        }
        capacity = std::min(largest, std::max(capacity * 2, std::size_t(reported) + 2));
    }
}

}  // namespace crumvex
