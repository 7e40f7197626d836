#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "toolkit/picture/decoders.h"
#include "toolkit/picture/gif_canvas.h"
#include "toolkit/picture/limits.h"
#include "toolkit/picture/pixel.h"

namespace crumvex::picture {
namespace {

// A status picture is a short animation: 1,024 frames play for over 100 seconds at the delay of
// most animations. A file of more is made of tiny frames whose number only costs time.
constexpr std::size_t maxFrames = 1024;

// Frames may reach past the screen (some writers are careless), and the pixels that do must still
// be decoded to be passed over. Frames inside the screen stay within maxPixels together, as every
// frame is kept as a whole screen; twice that leaves room for the careless writers, while a
// 16384x16384 frame over a small screen is only work.
constexpr std::int64_t maxFramePixels = 2 * maxPixels;

struct GifCloser {
    void operator()(GifFileType* file) const { DGifCloseFile(file, nullptr); }
};
using GifFile = std::unique_ptr<GifFileType, GifCloser>;

// giflib reads every byte through here, at most a block of 255 at a time, whatever the codes in
// them do: a stream of nothing but clear codes makes no pixels, yet each of its blocks passes by.
// So the stop check is asked here; a read refused ends the decoding as broken data does.
struct Source {
    ByteView bytes;
    const StopCheck& stop;
    std::size_t at = 0;
    bool hasStopped = false;  // a broken frame then is no picture, not the end of an animation

    bool stopNow() {
        hasStopped = hasStopped || stopped(stop);
        return hasStopped;
    }
};

int readSource(GifFileType* file, GifByteType* out, int length) {
    auto& source = *static_cast<Source*>(file->UserData);
    if (source.stopNow()) {
        return 0;
    }
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(length, 0)), source.bytes.size() - source.at);
    std::copy_n(source.bytes.begin() + static_cast<std::ptrdiff_t>(source.at), count, out);
    source.at += count;
    return static_cast<int>(count);
}

// How the next frame is shown, from the graphic control extension before it.
struct FrameControl {
    Disposal disposal = Disposal::keep;
    int delayMilliseconds = 100;
    std::optional<std::uint8_t> transparentIndex;
};

// Delays of 10 ms and less play at 100 ms, as browsers do: such files were made for them.
int delayOf(int centiseconds) {
    const int milliseconds = centiseconds * 10;
    return milliseconds <= 10 ? 100 : milliseconds;
}

FrameControl controlOf(const GraphicsControlBlock& block) {
    FrameControl control;
    if (block.DisposalMode == DISPOSE_BACKGROUND) {
        control.disposal = Disposal::background;
    } else if (block.DisposalMode == DISPOSE_PREVIOUS) {
        control.disposal = Disposal::previous;
    }
    control.delayMilliseconds = delayOf(block.DelayTime);
    if (block.TransparentColor != NO_TRANSPARENT_COLOR) {
        control.transparentIndex = static_cast<std::uint8_t>(block.TransparentColor);
    }
    return control;
}

// A malformed control block is ignored, like every extension this decoder has no use for.
bool readExtension(GifFileType* file, FrameControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(file, &code, &block) == GIF_ERROR) {
        return false;
    }
    GraphicsControlBlock graphics{};
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
        DGifExtensionToGCB(block[0], block + 1, &graphics) == GIF_OK) {
        control = controlOf(graphics);
    }
    while (block != nullptr) {
        if (DGifGetExtensionNext(file, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

FrameColors colorsOf(const ColorMapObject& map, std::optional<std::uint8_t> transparentIndex) {
    FrameColors colors{};  // indices past the table leave the screen as it is
    const auto count =
        std::min(static_cast<std::size_t>(std::max(map.ColorCount, 0)), colors.size());
    for (std::size_t i = 0; i < count; ++i) {
        const GifColorType& color = map.Colors[i];
        colors[i] = opaque(color.Red, color.Green, color.Blue);
    }
    if (transparentIndex) {
        colors[*transparentIndex] = transparent;
    }
    return colors;
}

// A frame without pixels still has compressed data to pass over.
bool skipImageData(GifFileType* file) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(file, &codeSize, &block) == GIF_ERROR) {
        return false;
    }
    while (block != nullptr) {
        if (DGifGetCodeNext(file, &block) == GIF_ERROR) {
            return false;
        }
    }
    return true;
}

struct Pass {
    int firstRow;
    int step;
};

// Interlaced images send every 8th row from row 0, every 8th from row 4, every 4th from row 2,
// and then the odd rows.
constexpr std::array<Pass, 4> interlacedPasses{{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
constexpr std::array<Pass, 1> sequentialPass{{{0, 1}}};

// Decodes the image whose descriptor was just read over the frames before it; false when it is
// broken.
bool drawFrame(GifFileType* file, const FrameControl& control, const std::vector<Frame>& frames,
               GifCanvas& canvas) {
    const GifImageDesc& image = file->Image;
    const ColorMapObject* map = image.ColorMap != nullptr ? image.ColorMap : file->SColorMap;
    if (map == nullptr || image.Width > maxSide || image.Height > maxSide) {
        return false;
    }
    canvas.beginFrame(frames, {image.Left, image.Top, image.Width, image.Height}, control.disposal);
    if (image.Width == 0 || image.Height == 0) {
        return skipImageData(file);
    }
    const auto colors = colorsOf(*map, control.transparentIndex);
    std::vector<GifPixelType> line(static_cast<std::size_t>(image.Width));
    const std::span<const Pass> passes = image.Interlace ? std::span<const Pass>(interlacedPasses)
                                                         : std::span<const Pass>(sequentialPass);
    for (const Pass& pass : passes) {
        for (int row = pass.firstRow; row < image.Height; row += pass.step) {
            // A row may come from a few codes of long runs: the rows are asked too.
            if (static_cast<Source*>(file->UserData)->stopNow() ||
                DGifGetLine(file, line.data(), image.Width) == GIF_ERROR) {
                return false;
            }
            canvas.drawRow(row, line, colors);
        }
    }
    return true;
}

// giflib keeps a record of every image descriptor it reads, in an array it grows by one each
// time. The frames are kept here, so its record goes after each.
void forgetSavedImages(GifFileType* file) {
    GifFreeSavedImages(file);
    file->ImageCount = 0;
}

// Walks the records one by one, so that every size is checked before anything is allocated for
// it or any pixel decoded. A broken frame ends the animation; the whole frames before it are kept.
std::optional<Picture> decodeFrames(GifFileType* file) {
    Picture picture{file->SWidth, file->SHeight, {}};
    if (!withinLimits(picture.width, picture.height)) {
        return std::nullopt;
    }
    GifCanvas canvas(picture.width, picture.height);
    FrameControl control;  // applies to the next frame only
    std::int64_t framePixels = 0;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (DGifGetRecordType(file, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(file, control)) {
                break;
            }
            continue;
        }
        if (picture.frames.size() == maxFrames ||
            !withinLimits(picture.width, picture.height, picture.frames.size() + 1)) {
            return std::nullopt;
        }
        if (DGifGetImageDesc(file) == GIF_ERROR) {
            break;
        }
        forgetSavedImages(file);
        framePixels += std::int64_t{file->Image.Width} * file->Image.Height;
        if (framePixels > maxFramePixels) {
            return std::nullopt;
        }
        if (!drawFrame(file, control, picture.frames, canvas)) {
            break;
        }
        picture.frames.push_back({canvas.finishFrame(), control.delayMilliseconds});
        control = {};
    }
    if (picture.frames.empty()) {
        return std::nullopt;
    }
    if (picture.frames.size() == 1) {
        picture.frames.front().delayMilliseconds = 0;  // a still picture
    }
    return picture;
}

}  // namespace

std::optional<Picture> decodeGif(ByteView bytes, const StopCheck& stop) {
    Source source{bytes, stop};
    int error = 0;
    const GifFile file(DGifOpen(&source, readSource, &error));
    if (!file) {
        return std::nullopt;
    }
    auto picture = decodeFrames(file.get());
    if (source.hasStopped) {
        return std::nullopt;
    }
    return picture;
}

}  // namespace crumvex::picture
