#include "toolkit/picture/dib.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

// A code paints at most 255 pixels; checking the clock every few thousand codes costs nothing.
constexpr std::size_t codesBetweenStopChecks = 4096;

// Escape codes that follow a zero count.
constexpr std::uint8_t endOfLine = 0;
constexpr std::uint8_t endOfBitmap = 1;
constexpr std::uint8_t delta = 2;

// Paints pixels from the bottom row up; pixels outside the bitmap are dropped, as some encoders
// let a run overshoot the row end.
class RlePainter {
  public:
    RlePainter(const DibInfo& info, std::span<std::uint32_t> pixels)
        : info_(info),
          pixels_(pixels),
          width_(static_cast<std::size_t>(info.width)),
          height_(static_cast<std::size_t>(info.height)) {}

    void paint(unsigned index) {
        if (x_ < width_ && y_ < height_) {
            const auto color =
                index < info_.palette.size() ? info_.palette[index] : opaque(0, 0, 0);
            pixels_[(height_ - 1 - y_) * width_ + x_] = color;
        }
        ++x_;
    }

    void nextLine() {
        x_ = 0;
        ++y_;
    }

    void move(std::size_t right, std::size_t up) {
        x_ += right;
        y_ += up;
    }

  private:
    const DibInfo& info_;
    std::span<std::uint32_t> pixels_;
    std::size_t width_;
    std::size_t height_;
    std::size_t x_ = 0;
    std::size_t y_ = 0;
};

// The i-th pixel value of a run: whole bytes at 8 bits, alternating nibbles at 4 bits.
unsigned pixelOfRun(std::uint8_t byte, std::size_t i, bool fourBits) {
    if (!fourBits) {
        return byte;
    }
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

}  // namespace

bool decodeDibRle(const DibInfo& info, ByteView data, std::span<std::uint32_t> pixels,
                  const StopCheck& stop) {
    const bool fourBits = info.compression == DibCompression::rle4;
    RlePainter painter(info, pixels);
    std::size_t at = 0;
    for (std::size_t codes = 0; data.size() - at >= 2; ++codes) {
        if (codes % codesBetweenStopChecks == 0 && stopped(stop)) {
            return false;
        }
        const std::uint8_t count = data[at];
        const std::uint8_t value = data[at + 1];
        at += 2;
        if (count > 0) {
            for (std::size_t i = 0; i < count; ++i) {
                painter.paint(pixelOfRun(value, i, fourBits));
            }
        } else if (value == endOfLine) {
            painter.nextLine();
        } else if (value == endOfBitmap) {
            return true;
        } else if (value == delta) {
            if (data.size() - at < 2) {
                return false;
            }
            painter.move(data[at], data[at + 1]);
            at += 2;
        } else {
            // A literal run of `value` pixels, padded to a 16-bit boundary.
            const std::size_t bytes = fourBits ? (value + 1u) / 2 : value;
            const std::size_t padded = bytes + bytes % 2;
            if (data.size() - at < padded) {
                return false;
            }
            for (std::size_t i = 0; i < value; ++i) {
                painter.paint(pixelOfRun(data[at + (fourBits ? i / 2 : i)], i, fourBits));
            }
            at += padded;
        }
    }
    return false;
}

}  // namespace crumvex::picture
