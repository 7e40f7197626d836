#pragma once
// The portable rules of the notification-area icon.

#include <optional>

#include "toolkit/form.h"
#include "toolkit/text.h"

namespace crumvex {

// The values below mirror the platform's (the Win32 layer checks each against its name).
inline constexpr unsigned trayIconId = 100;
inline constexpr unsigned trayCallbackMessage = 0x8000 + 100;  // WM_APP + 100
inline constexpr unsigned trayIconFlags = 0x1 | 0x2 | 0x4;     // NIF_MESSAGE | NIF_ICON | NIF_TIP
inline constexpr std::size_t trayTipLimit = 62;                // bytes

// The mouse notifications the callback message carries.
namespace TrayNotification {
inline constexpr unsigned contextMenu = 0x007B;       // WM_CONTEXTMENU
inline constexpr unsigned leftButtonUp = 0x0202;      // WM_LBUTTONUP
inline constexpr unsigned leftButtonDouble = 0x0203;  // WM_LBUTTONDBLCLK
inline constexpr unsigned rightButtonUp = 0x0205;     // WM_RBUTTONUP
}  // namespace TrayNotification

// The click a mouse notification of the callback message tells of: the left button released, a
// left double click, the right button released or the context menu; others none.
std::optional<TrayClick> trayClickOf(unsigned notification);

// The tooltip as the icon record keeps it: cut after 62 bytes, empty without a tooltip.
Text trayTip(const std::optional<Text>& tooltip);

// One image of an icon file, as the platform makes an icon handle from it.
struct IconImage {
    ByteView bits;  // the image data the directory entry points at
    int width = 0;
    int height = 0;
};
// The first image of an icon file, with every offset and size checked; nothing when the bytes
// are no readable icon file.
std::optional<IconImage> firstIconImage(ByteView iconFile);

}  // namespace crumvex
