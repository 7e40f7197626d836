/*
 * ByteReader keeps one cursor over a borrowed span. Each read first checks what is left, then
 * advances the cursor past the bytes it took. A failed read leaves the cursor where it was, so the
 * caller can stop cleanly.
 */
#pragma once
// Bounds-checked little-endian reads from a byte span: every read either succeeds inside the
// span or reports failure, so the parser never indexes past what it was given.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace crumvex::skin {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The cursor never passes the size, because every read checks this value first, so this
    // subtraction cannot wrap.
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool atEnd() const { return remaining() == 0; }

    std::optional<std::uint8_t> u8() {
        if (remaining() < 1) {
            return std::nullopt;
        }
        return bytes_[position_++];
    }

    std::optional<std::uint16_t> u16() {
        if (remaining() < 2) {
            return std::nullopt;
        }
        // The low byte comes first: the bytes 0x34, 0x12 give 0x1234.
        const auto value =
            static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return value;
    }

    std::optional<std::uint32_t> u32() {
        if (remaining() < 4) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        // Works from the last byte down, so the bytes 0x78 0x56 0x34 0x12 give 0x12345678.
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | bytes_[position_ + static_cast<std::size_t>(i)];
        }
        position_ += 4;
        return value;
    }

    std::optional<std::span<const std::uint8_t>> bytes(std::size_t count) {
        if (remaining() < count) {
            return std::nullopt;
        }
        // The result is a view into the caller's bytes, so it is valid only while they are.
        auto view = bytes_.subspan(position_, count);
        position_ += count;
        return view;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace crumvex::skin
