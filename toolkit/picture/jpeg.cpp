// jpeglib.h needs the size_t and FILE of these headers first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

#include <algorithm>
#include <array>
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <limits>
#include <span>

#include "toolkit/picture/decoders.h"
#include "toolkit/picture/limits.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

// Room for the coefficients of a progressive four-component picture at the pixel limit, the
// biggest buffer libjpeg keeps; it fails rather than allocate more.
constexpr long libraryMemory = 2 * static_cast<long>(maxDecodedBytes) + 16 * 1024 * 1024;

// Each scan of a progressive file walks the whole picture again. Real files have about ten;
// hundreds of tiny ones only burn time.
constexpr int maxScans = 500;

// For the same reason all scans together may walk at most 32 times the pixels of the largest
// picture: a large picture gets fewer scans than a small one, yet more than real files use
// (ten for colour, eighteen for CMYK).
constexpr std::int64_t maxScannedPixels = 32 * maxPixels;

// libjpeg reports errors by calling error_exit, which must not return: it jumps back to the
// setjmp in decodeInto.
struct ErrorJump {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void jumpOut(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Warnings are ignored, except those saying the data ended before the picture did: the end of
// the file, or a marker inside the compressed data. Such a file is a failure here, not a grey
// lower half.
void onMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        jumpOut(info);
    }
}

// libjpeg's progress monitor with the stop check beside it, found from the monitor it is given.
struct Progress {
    jpeg_progress_mgr manager{};
    const StopCheck* stop = nullptr;
};

// Called before each row of blocks is read, so a scan too many stops at its start, and so does
// a decoding the stop check ends.
void onProgress(j_common_ptr info) {
    if (stopped(*reinterpret_cast<Progress*>(info->progress)->stop)) {
        jumpOut(info);
    }
    const auto& decompress = *reinterpret_cast<j_decompress_ptr>(info);
    const std::int64_t scans = decompress.input_scan_number;
    const std::int64_t pixels = std::int64_t{decompress.image_width} * decompress.image_height;
    if (scans > maxScans || scans * pixels > maxScannedPixels) {
        jumpOut(info);
    }
}

// Owns libjpeg's decompressor. jpeg_destroy_decompress frees everything libjpeg allocated, also
// after an error jumped out of the middle of a call, and is safe on a struct never created.
class Decompressor {
  public:
    explicit Decompressor(const StopCheck& stop) {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = jumpOut;
        errors.manager.emit_message = onMessage;
        progress.manager.progress_monitor = onProgress;
        progress.stop = &stop;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct info{};
    ErrorJump errors;
    Progress progress;
};

// Photoshop writes Adobe CMYK inverted (0 is full ink); other writers store plain ink values.
std::uint32_t cmykToRgb(const JSAMPLE* cmyk, bool inverted) {
    const auto channel = [&](int index) {
        const unsigned ink = inverted ? 255u - cmyk[index] : cmyk[index];
        const unsigned black = inverted ? 255u - cmyk[3] : cmyk[3];
        return (255 - ink) * (255 - black) / 255;
    };
    return opaque(channel(0), channel(1), channel(2));
}

// CMYK rows pass through a buffer of libjpeg's and are converted pixel by pixel.
bool readCmykRows(jpeg_decompress_struct& info, std::span<std::uint32_t> pixels) {
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * 4, 1);
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        if (jpeg_read_scanlines(&info, row, 1) != 1) {
            return false;
        }
        const auto out = pixels.subspan(y * info.output_width, info.output_width);
        for (std::size_t x = 0; x < out.size(); ++x) {
            out[x] = cmykToRgb(row[0] + x * 4, info.saw_Adobe_marker);
        }
    }
    return true;
}

// libjpeg-turbo writes the bytes blue, green, red and an opaque alpha: on a little-endian machine
// a pixel's 0xAARRGGBB. So colour and grey rows are decoded straight into the frame, several at a
// time, with the library's SIMD colour conversion.
static_assert(std::endian::native == std::endian::little);

bool readBgraRows(jpeg_decompress_struct& info, std::span<std::uint32_t> pixels) {
    constexpr JDIMENSION rowsAtOnce = 16;
    std::array<JSAMPROW, rowsAtOnce> rows{};
    while (info.output_scanline < info.output_height) {
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min(rowsAtOnce, info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i) {
            rows[i] = reinterpret_cast<JSAMPROW>(pixels.data() +
                                                 std::size_t{first + i} * info.output_width);
        }
        if (jpeg_read_scanlines(&info, rows.data(), count) == 0) {
            return false;
        }
    }
    return true;
}

// Between the setjmp and the return this function holds nothing with a destructor, and all it
// fills lives in the caller, so the jump of an error skips no cleanup.
bool decodeInto(Decompressor& decompressor, ByteView bytes, std::optional<Picture>& picture) {
    jpeg_decompress_struct& info = decompressor.info;
    if (setjmp(decompressor.errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = libraryMemory;
    info.progress = &decompressor.progress.manager;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!withinLimits(info.image_width, info.image_height)) {
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    picture = blankPicture(info.output_width, info.output_height);
    if (!picture) {
        return false;
    }
    const std::span<std::uint32_t> pixels = picture->frames.front().pixels;
    if (!(cmyk ? readCmykRows(info, pixels) : readBgraRows(info, pixels))) {
        return false;
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

std::optional<Picture> decodeJpeg(ByteView bytes, const StopCheck& stop) {
    if (bytes.size() > std::numeric_limits<unsigned long>::max()) {
        return std::nullopt;
    }
    Decompressor decompressor(stop);
    std::optional<Picture> picture;
    if (!decodeInto(decompressor, bytes, picture)) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace crumvex::picture
