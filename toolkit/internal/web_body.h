#pragma once
// The body of an answer as the web read takes it: piece by piece, as the HTTP client has it,
// until it ends, breaks off or reaches the limit.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>

#include "toolkit/text.h"

namespace crumvex {

// A body beyond this is no picture anyone serves: the read ends there, with the bytes until then.
inline constexpr std::size_t webBodyLimit = std::size_t{16} << 20;

// Where the bytes of a body come from.
class BodySource {
  public:
    BodySource() = default;
    BodySource(const BodySource&) = delete;
    BodySource& operator=(const BodySource&) = delete;
    virtual ~BodySource() = default;

    // Waits for the next bytes of the body and copies at most into.size() of them into `into`:
    // how many it copied; 0 at the end of the body, nothing when the body broke off.
    virtual std::optional<std::size_t> read(std::span<std::uint8_t> into) = 0;
};

// Each piece as it comes; false when the read wants no more (it was abandoned).
using BodyPieceSink = std::function<bool(ByteView piece)>;

enum class BodyEnd { whole, limit, brokenOff, refused };

// Hands the body to `keep` piece by piece, and never asks the source for more than `limit`
// leaves room for: the bytes past the limit are not read at all.
BodyEnd readBody(BodySource& source, const BodyPieceSink& keep, std::size_t limit = webBodyLimit);

}  // namespace crumvex
