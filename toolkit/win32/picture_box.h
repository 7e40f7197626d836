#pragma once
// The picture box: shows the picture of an image file, stretched to the box when its form says
// so, with the frames of an animated picture played in turn.

#include <windows.h>

#include <optional>

#include "toolkit/picture/picture.h"
#include "toolkit/text.h"
#include "common/win32_handles.h"

namespace crumvex::win32 {

struct LiveControl;

class PictureBox {
  public:
    explicit PictureBox(const LiveControl& control);
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    // Discards the previous picture; bytes that are no picture leave the box empty.
    void setPicture(ByteView imageFile);
    // The same with a picture decoded already, its pixels premultiplied; nothing empties the box.
    void showPicture(std::optional<picture::Picture> premultiplied);
    void paint(HDC dc, const RECT& client) const;
    void showNextFrame();
    // Stops the frames where they are.
    void stopAnimation();

  private:
    void showFrame(std::size_t index);

    const LiveControl& control_;
    std::optional<picture::Picture> picture_;  // premultiplied
    std::size_t frame_ = 0;
    UniqueBitmap bitmap_;  // the frame shown, premultiplied for AlphaBlend
    void* bitmapBits_ = nullptr;
};

}  // namespace crumvex::win32
