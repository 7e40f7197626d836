/*
 * Shows a decoded picture in a control by copying one frame at a time into a 32-bit top-down DIB
 * section and alpha-blending that onto the control when it paints. setPicture decodes and
 * premultiplies image bytes, then passes them to showPicture, which stops any animation, drops the
 * previous picture, builds the bitmap and shows frame 0. For an animated picture, each frame shown
 * re-arms a timer. Its WM_TIMER, routed through pictureProcedure and pictureMessage, calls
 * showNextFrame.
 */
#include "toolkit/win32/picture_box.h"

#include <algorithm>

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

// The one timer that advances frames; a WM_TIMER with any other id is ignored.
constexpr UINT_PTR animationTimer = 1;

}  // namespace

PictureBox::PictureBox(const LiveControl& control) : control_(control) {}

void PictureBox::setPicture(ByteView imageFile) {
    auto decoded = picture::decodePicture(imageFile);
    if (decoded) {
        picture::premultiply(*decoded);
    }
    showPicture(std::move(decoded));
}

void PictureBox::showPicture(std::optional<picture::Picture> premultiplied) {
    const HWND window = control_.window;
    // The old picture and bitmap are dropped first, so a failure below leaves the box empty.
    KillTimer(window, animationTimer);
    picture_.reset();
    bitmap_.reset();
    bitmapBits_ = nullptr;
    frame_ = 0;
    if (premultiplied) {
        picture_ = std::move(premultiplied);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = picture_->width;
        info.bmiHeader.biHeight = -picture_->height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        // Without a bitmap the picture is dropped too, so paint's checks on both agree.
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bitmapBits_, nullptr, 0));
        if (bitmap_) {
            showFrame(0);
        } else {
            picture_.reset();
        }
    }
    InvalidateRect(window, nullptr, TRUE);
}

void PictureBox::showFrame(std::size_t index) {
    frame_ = index;
    const picture::Frame& frame = picture_->frames[index];
    std::ranges::copy(frame.pixels, static_cast<std::uint32_t*>(bitmapBits_));
    GdiFlush();
    if (control_.form.animate && picture_->frames.size() > 1) {
        // Setting the same timer again replaces its interval, so each frame shows for its own
        // delay; a single frame or a form without animation sets no timer.
        SetTimer(control_.window, animationTimer, UINT(frame.delayMilliseconds), nullptr);
    }
}

void PictureBox::stopAnimation() {
    KillTimer(control_.window, animationTimer);
}

void PictureBox::showNextFrame() {
    if (!picture_) {
        return;
    }
    // Frames wrap around: after the last of 3 frames, (2 + 1) % 3 shows frame 0 again.
    showFrame((frame_ + 1) % picture_->frames.size());
    InvalidateRect(control_.window, nullptr, TRUE);
}

void PictureBox::paint(HDC dc, const RECT& client) const {
    if (!picture_ || !bitmap_) {
        return;
    }
    const UniqueMemoryDc memory(CreateCompatibleDC(dc));
    const SelectedObject select(memory.get(), bitmap_.get());
    // Without stretching the picture is drawn at its own size from the top-left corner; with it,
    // the whole bitmap is scaled to the client area.
    const int width = control_.form.stretch ? client.right - client.left : picture_->width;
    const int height = control_.form.stretch ? client.bottom - client.top : picture_->height;
    SetStretchBltMode(dc, HALFTONE);
    // AC_SRC_ALPHA blends by each pixel's own alpha, which needs the premultiplied colours the
    // bitmap holds.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, client.left, client.top, width, height, memory.get(), 0, 0, picture_->width,
                  picture_->height, blend);
}

namespace {

std::optional<LRESULT> pictureMessage(HWND window, const LiveControl& control, UINT message,
                                      WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PaintScope paint(window);
            RECT client;
            GetClientRect(window, &client);
            if (control.picture) {
                control.picture->paint(paint.dc(), client);
            }
            return 0;
        }
        case WM_TIMER:
            if (wParam == animationTimer && control.picture) {
                control.picture->showNextFrame();
            }
            return 0;
        case WM_SETCURSOR:
            if (control.form.handPointer && LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649) /* IDC_HAND */));
                return TRUE;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

LRESULT CALLBACK pictureProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return seeThroughProcedure(window, message, wParam, lParam, pictureMessage);
}

}  // namespace crumvex::win32
