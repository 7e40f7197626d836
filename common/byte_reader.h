#pragma once
// Little-endian fields read from a span of bytes, every read checked against its end: a read
// that would reach past it gives nothing, so no reader of a file indexes past what it was given.
// Shared by the picture decoders, the tray icon's icon directory and the skin file's parser.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace crumvex {

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // --- Reads from the current position, which moves past what was read ------------------
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool atEnd() const { return remaining() == 0; }

    std::optional<std::uint8_t> u8() { return advance(u8At(position_), 1); }
    std::optional<std::uint16_t> u16() { return advance(u16At(position_), 2); }
    std::optional<std::uint32_t> u32() { return advance(u32At(position_), 4); }
    std::optional<std::span<const std::uint8_t>> bytes(std::size_t count) {
        return advance(slice(position_, count), count);
    }

    // --- Reads at an offset; the position stays -------------------------------------------
    std::optional<std::uint8_t> u8At(std::uint64_t offset) const {
        const auto field = slice(offset, 1);
        return field ? std::optional<std::uint8_t>((*field)[0]) : std::nullopt;
    }
    std::optional<std::uint16_t> u16At(std::uint64_t offset) const {
        const auto field = slice(offset, 2);
        return field ? std::optional<std::uint16_t>(std::uint16_t((*field)[0] | (*field)[1] << 8))
                     : std::nullopt;
    }
    std::optional<std::uint32_t> u32At(std::uint64_t offset) const {
        const auto field = slice(offset, 4);
        if (!field) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;) {
            value = value << 8 | (*field)[i];
        }
        return value;
    }
    std::optional<std::int32_t> i32At(std::uint64_t offset) const {
        const auto value = u32At(offset);
        return value ? std::optional<std::int32_t>(std::int32_t(*value)) : std::nullopt;
    }
    // The `length` bytes at `offset`. Offsets come straight from files: the sum is checked
    // without overflowing.
    std::optional<std::span<const std::uint8_t>> slice(std::uint64_t offset,
                                                       std::uint64_t length) const {
        if (offset > bytes_.size() || length > bytes_.size() - offset) {
            return std::nullopt;
        }
        return bytes_.subspan(std::size_t(offset), std::size_t(length));
    }

  private:
    template <class Value>
    std::optional<Value> advance(std::optional<Value> read, std::size_t size) {
        if (read) {
            position_ += size;
        }
        return read;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace crumvex
