#include "toolkit/win32/picture_box.h"

#include <cstring>

#include "toolkit/win32/custom_control.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

constexpr UINT_PTR animationTimer = 1;

std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 255) {
        return argb;
    }
    const auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
    return (alpha << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
           scale(argb & 0xFF);
}

}  // namespace

PictureBox::PictureBox(const LiveControl& control) : control_(control) {}

void PictureBox::setPicture(ByteView imageFile) {
    const HWND window = control_.window;
    KillTimer(window, animationTimer);
    picture_.reset();
    bitmap_.reset();
    bitmapBits_ = nullptr;
    frame_ = 0;
    if (auto decoded = picture::decodePicture(imageFile)) {
        picture_ = std::move(decoded);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = picture_->width;
        info.bmiHeader.biHeight = -picture_->height;  // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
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
    auto* target = static_cast<std::uint32_t*>(bitmapBits_);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        target[i] = premultiplied(frame.pixels[i]);
    }
    GdiFlush();
    if (control_.form.animate && picture_->frames.size() > 1) {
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
    showFrame((frame_ + 1) % picture_->frames.size());
    InvalidateRect(control_.window, nullptr, TRUE);
}

void PictureBox::paint(HDC dc, const RECT& client) const {
    if (!picture_ || !bitmap_) {
        return;
    }
    const UniqueMemoryDc memory(CreateCompatibleDC(dc));
    const SelectedObject select(memory.get(), bitmap_.get());
    const int width = control_.form.stretch ? client.right - client.left : picture_->width;
    const int height = control_.form.stretch ? client.bottom - client.top : picture_->height;
    SetStretchBltMode(dc, HALFTONE);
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
                SetCursor(LoadCursorA(nullptr, IDC_HAND));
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
