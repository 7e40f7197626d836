#include "toolkit/internal/web_body.h"

#include <algorithm>
#include <vector>

namespace crumvex {

namespace {

// More than the HTTP client holds at a time, so that a piece is whatever it has.
constexpr std::size_t pieceSize = std::size_t{64} << 10;

}  // namespace

BodyEnd readBody(BodySource& source, const BodyPieceSink& keep, std::size_t limit) {
    std::vector<std::uint8_t> piece(std::min(pieceSize, limit));
    for (std::size_t taken = 0; taken < limit;) {
        const std::size_t room = std::min(piece.size(), limit - taken);
        const auto read = source.read(std::span(piece).first(room));
        if (!read) {
            return BodyEnd::brokenOff;
        }
        if (*read == 0) {
            return BodyEnd::whole;
        }
        const std::size_t got = std::min(*read, room);  // a source that says more gave no more
        if (!keep(ByteView(piece).first(got))) {
            return BodyEnd::refused;
        }
        taken += got;
    }
    return BodyEnd::limit;
}

}  // namespace crumvex
