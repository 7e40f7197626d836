#include <array>
#include <vector>

#include "common/byte_reader.h"
#include "toolkit/picture/decoders.h"
#include "toolkit/picture/limits.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

constexpr std::size_t headerSize = 128;
constexpr std::size_t headerPaletteOffset = 16;
constexpr std::uint8_t paletteMarker = 0x0C;
constexpr std::size_t trailingPaletteSize = 1 + 256 * 3;  // the marker and 256 RGB triples

// The 16 colours of the EGA, for version 3 files that carry no palette.
constexpr std::array<std::uint32_t, 16> egaPalette{
    opaque(0x00, 0x00, 0x00), opaque(0x00, 0x00, 0xAA), opaque(0x00, 0xAA, 0x00),
    opaque(0x00, 0xAA, 0xAA), opaque(0xAA, 0x00, 0x00), opaque(0xAA, 0x00, 0xAA),
    opaque(0xAA, 0x55, 0x00), opaque(0xAA, 0xAA, 0xAA), opaque(0x55, 0x55, 0x55),
    opaque(0x55, 0x55, 0xFF), opaque(0x55, 0xFF, 0x55), opaque(0x55, 0xFF, 0xFF),
    opaque(0xFF, 0x55, 0x55), opaque(0xFF, 0x55, 0xFF), opaque(0xFF, 0xFF, 0x55),
    opaque(0xFF, 0xFF, 0xFF)};

struct Header {
    int version = 0;
    int bitsPerPixel = 0;
    int planes = 0;
    std::size_t bytesPerLine = 0;  // per plane; at least the width needs, often more
    std::int64_t width = 0;
    std::int64_t height = 0;
};

bool isSupportedLayout(const Header& header) {
    if (header.bitsPerPixel == 8) {
        return header.planes == 1 || header.planes == 3 || header.planes == 4;
    }
    return header.bitsPerPixel == 1 && (header.planes == 1 || header.planes == 4);
}

std::optional<Header> readHeader(ByteView bytes) {
    if (bytes.size() < headerSize) {
        return std::nullopt;
    }
    Header header;
    header.version = bytes[1];
    header.bitsPerPixel = bytes[3];
    header.planes = bytes[65];
    // The header's 128 bytes are there: every field reads.
    const ByteReader fields(bytes);
    const auto field = [&fields](std::size_t at) { return fields.u16At(at).value_or(0); };
    header.bytesPerLine = field(66);
    // The picture is the window from (xmin, ymin) to (xmax, ymax), both corners included.
    header.width = std::int64_t{field(8)} - field(4) + 1;
    header.height = std::int64_t{field(10)} - field(6) + 1;
    const auto minimumLine = static_cast<std::size_t>((header.width * header.bitsPerPixel + 7) / 8);
    if (!isSupportedLayout(header) || header.width < 1 || header.height < 1 ||
        header.bytesPerLine < minimumLine) {
        return std::nullopt;
    }
    return header;
}

// The run-length stream: a byte with both top bits set repeats the next byte (its low six bits
// times); any other byte stands for itself. Runs may carry on from one line to the next.
class RunReader {
  public:
    explicit RunReader(ByteView data) : data_(data) {}

    bool read(std::span<std::uint8_t> out) {
        for (auto& byte : out) {
            while (remaining_ == 0) {
                if (at_ == data_.size()) {
                    return false;
                }
                const std::uint8_t code = data_[at_++];
                if ((code & 0xC0) != 0xC0) {
                    value_ = code;
                    remaining_ = 1;
                } else if (at_ == data_.size()) {
                    return false;
                } else {
                    value_ = data_[at_++];
                    remaining_ = code & 0x3F;
                }
            }
            byte = value_;
            --remaining_;
        }
        return true;
    }

    std::size_t consumed() const { return at_; }

  private:
    ByteView data_;
    std::size_t at_ = 0;
    std::uint8_t value_ = 0;
    unsigned remaining_ = 0;
};

std::array<std::uint32_t, 256> greyscale() {
    std::array<std::uint32_t, 256> colors{};
    for (std::uint32_t i = 0; i < colors.size(); ++i) {
        colors[i] = opaque(i, i, i);
    }
    return colors;
}

// The 256-colour palette after the pixels, when the file has one; greyscale otherwise.
std::array<std::uint32_t, 256> trailingPalette(ByteView bytes, std::size_t pixelsEnd) {
    if (bytes.size() < pixelsEnd + trailingPaletteSize ||
        bytes[bytes.size() - trailingPaletteSize] != paletteMarker) {
        return greyscale();
    }
    const ByteView triples = bytes.last(trailingPaletteSize - 1);
    std::array<std::uint32_t, 256> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i] = opaque(triples[i * 3], triples[i * 3 + 1], triples[i * 3 + 2]);
    }
    return colors;
}

std::array<std::uint32_t, 16> sixteenColors(const Header& header, ByteView bytes) {
    if (header.version == 3) {
        return egaPalette;
    }
    std::array<std::uint32_t, 16> colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const std::size_t at = headerPaletteOffset + i * 3;
        colors[i] = opaque(bytes[at], bytes[at + 1], bytes[at + 2]);
    }
    return colors;
}

bool bitAt(ByteView plane, std::size_t x) {
    return (plane[x / 8] >> (7 - x % 8) & 1) != 0;
}

// Turns one decoded line (its planes one after another) into pixels. Eight-bit single-plane lines
// keep their palette indices, resolved once the palette at the end of the file is known.
void convertLine(const Header& header, ByteView line, const std::array<std::uint32_t, 16>& colors,
                 std::span<std::uint32_t> out) {
    const auto plane = [&](int index) {
        return line.subspan(static_cast<std::size_t>(index) * header.bytesPerLine,
                            header.bytesPerLine);
    };
    for (std::size_t x = 0; x < out.size(); ++x) {
        if (header.bitsPerPixel == 8 && header.planes == 1) {
            out[x] = line[x];
        } else if (header.bitsPerPixel == 8) {
            const std::uint32_t alpha = header.planes == 4 ? plane(3)[x] : 0xFF;
            out[x] = argb(alpha, plane(0)[x], plane(1)[x], plane(2)[x]);
        } else if (header.planes == 1) {
            out[x] = bitAt(plane(0), x) ? opaque(0xFF, 0xFF, 0xFF) : opaque(0, 0, 0);
        } else {
            unsigned index = 0;
            for (int p = 0; p < 4; ++p) {
                index |= static_cast<unsigned>(bitAt(plane(p), x)) << p;
            }
            out[x] = colors[index];
        }
    }
}

}  // namespace

std::optional<Picture> decodePcx(ByteView bytes, const StopCheck& stop) {
    const auto header = readHeader(bytes);
    if (!header) {
        return std::nullopt;
    }
    auto picture = blankPicture(header->width, header->height);
    if (!picture) {
        return std::nullopt;
    }
    auto& pixels = picture->frames.front().pixels;
    const auto width = static_cast<std::size_t>(header->width);
    const auto colors = sixteenColors(*header, bytes);
    std::vector<std::uint8_t> line(header->bytesPerLine * static_cast<std::size_t>(header->planes));
    RunReader runs(bytes.subspan(headerSize));
    for (std::size_t y = 0; y < static_cast<std::size_t>(header->height); ++y) {
        if (stopped(stop) || !runs.read(line)) {
            return std::nullopt;
        }
        convertLine(*header, line, colors, std::span(pixels).subspan(y * width, width));
    }
    if (header->bitsPerPixel == 8 && header->planes == 1) {
        const auto palette = trailingPalette(bytes, headerSize + runs.consumed());
        for (auto& pixel : pixels) {
            pixel = palette[pixel];
        }
    }
    return picture;
}

}  // namespace crumvex::picture
