/*
 * Encodes GIF files in memory with giflib's encoder. gifFile opens an encoder whose output
 * callback, append, adds each chunk to a Bytes buffer. It then writes the screen with an optional
 * global colour table and calls putFrame for each frame. putFrame writes a graphics control
 * extension, an image descriptor with an optional local table, and then the rows in stored order.
 * Colour maps and the encoder are held in unique_ptrs whose deleters call giflib's free and close
 * functions, and encoder errors show up as gtest failures.
 */
#include "gif_writer.h"

#include <gtest/gtest.h>

#include <memory>

namespace crumvex::picture::test {
namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// Closes the encoder only when gifFile returns without closing it itself; gifFile releases the
// pointer before its own close, so the file is never closed twice.
struct Closer {
    void operator()(GifFileType* file) const { EGifCloseFile(file, nullptr); }
};

// giflib wants a power-of-two table; unused entries stay black.
ColorMap colorMap(const std::vector<std::uint32_t>& colors) {
    // An empty list means no table: for a frame no local table, for the screen no global one.
    if (colors.empty()) {
        return nullptr;
    }
    // The smallest power of two from 2 up that holds every colour: three colours give 4, and one
    // colour gives 2.
    int size = 2;
    while (size < static_cast<int>(colors.size())) {
        size *= 2;
    }
    ColorMap map(GifMakeMapObject(size, nullptr));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Shifts split 0xRRGGBB, and each cast keeps the low byte, so 0x00FF00 gives red 0, green
        // 0xFF, blue 0.
        map->Colors[i] = {static_cast<GifByteType>(colors[i] >> 16),
                          static_cast<GifByteType>(colors[i] >> 8),
                          static_cast<GifByteType>(colors[i])};
    }
    return map;
}

// Output callback: UserData is the Bytes that gifFile passed to EGifOpen. Returning length reports
// every byte as written.
int append(GifFileType* file, const GifByteType* bytes, int length) {
    auto& out = *static_cast<Bytes*>(file->UserData);
    out.insert(out.end(), bytes, bytes + length);
    return length;
}

void putFrame(GifFileType* file, const GifFrameParts& frame) {
    // In field order: the disposal, the user-input flag off, the delay in centiseconds, and the
    // transparent index or NO_TRANSPARENT_COLOR.
    GraphicsControlBlock control{
        frame.disposal, false, frame.delayCentiseconds,
        frame.transparentIndex ? *frame.transparentIndex : NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // Written before the image descriptor, so it applies to this frame.
    ASSERT_EQ(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
    const ColorMap local = colorMap(frame.colors);
    if (!local) {
        // giflib's encoder drops the previous frame's local table without freeing it.
        GifFreeMapObject(file->Image.ColorMap);
        // Nulled after the free so the encoder holds no dangling table pointer.
        file->Image.ColorMap = nullptr;
    }
    ASSERT_EQ(EGifPutImageDesc(file, frame.left, frame.top, frame.width, frame.height,
                               frame.interlaced, local.get()),
              GIF_OK);
    // giflib takes the rows in the order they are stored, which for an interlaced frame is
    // pass by pass.
    std::vector<int> rows;
    // Passes start at rows 0, 4, 2 and 1 with steps 8, 8, 4 and 2; a height of 5 gives the order
    // 0, 4, 2, 1, 3.
    if (frame.interlaced) {
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int row = first; row < frame.height; row += step) {
                rows.push_back(row);
            }
        }
    } else {
        for (int row = 0; row < frame.height; ++row) {
            rows.push_back(row);
        }
    }
    // Each row copies width indices starting at row * width, so indices must hold width * height
    // entries.
    for (int row : rows) {
        std::vector<GifPixelType> line(frame.indices.begin() + row * frame.width,
                                       frame.indices.begin() + (row + 1) * frame.width);
        // ASSERT_EQ returns from putFrame at the first failing line, so the rest of that frame is
        // not written.
        ASSERT_EQ(EGifPutLine(file, line.data(), frame.width), GIF_OK);
    }
}

}  // namespace

Bytes gifFile(int width, int height, const std::vector<std::uint32_t>& globalColors,
              const std::vector<GifFrameParts>& frames) {
    Bytes out;
    int error = 0;
    // out is declared before file, so it outlives the encoder that append writes into.
    std::unique_ptr<GifFileType, Closer> file(EGifOpen(&out, append, &error));
    EXPECT_NE(file, nullptr);
    if (file == nullptr) {
        return out;
    }
    // true selects GIF89a, the version that carries graphics control extensions.
    EGifSetGifVersion(file.get(), true);
    const ColorMap global = colorMap(globalColors);
    // Colour resolution 8 and background colour index 0.
    EXPECT_EQ(EGifPutScreenDesc(file.get(), width, height, 8, 0, global.get()), GIF_OK);
    for (const GifFrameParts& frame : frames) {
        putFrame(file.get(), frame);
    }
    // Closing writes the trailer.
    EXPECT_EQ(EGifCloseFile(file.release(), &error), GIF_OK);
    return out;
}

}  // namespace crumvex::picture::test
