/*
 * Builds the shell's notify-icon record for a window from the icon file's bytes and a tooltip. It
 * adds, modifies or deletes the tray icon depending on whether an old icon was shown and a new one
 * could be made. The record keeps the icon handle, whose presence is what shown() reports, so
 * restoreTrayIcon can add the same record again.
 */
#include "toolkit/win32/tray_icon_record.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "toolkit/internal/tray_icon.h"
#include "toolkit/win32/wide_text.h"

namespace crumvex::win32 {

namespace {

UniqueIcon makeIcon(ByteView iconFile) {
    const auto image = firstIconImage(iconFile);
    if (!image) {
        return {};
    }
    // The API takes a non-const pointer but only reads the bits.
    auto* bits = const_cast<BYTE*>(image->bits.data());
    return UniqueIcon{CreateIconFromResourceEx(bits, DWORD(image->bits.size()), TRUE,
                                               0x00030000 /* the icon format version */,
                                               image->width, image->height, LR_DEFAULTCOLOR)};
}

}  // namespace

void updateTrayIcon(HWND window, TrayIconRecord& record, ByteView iconFile,
                    const std::optional<Text>& tooltip) {
    // With empty bytes there is no parsing; a null icon means deletion, or nothing if no icon was
    // shown.
    UniqueIcon icon = iconFile.empty() ? UniqueIcon{} : makeIcon(iconFile);

    NOTIFYICONDATAW& data = record.data;
    data = {};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = trayIconId;
    data.uFlags = trayIconFlags;
    data.uCallbackMessage = trayCallbackMessage;
    data.hIcon = icon.get();
    const std::wstring tip = wideProgramText(trayTip(tooltip));
    // The NUL is copied with the text, and std::min keeps a long tip inside szTip.
    std::wmemcpy(data.szTip, tip.c_str(), std::min(tip.size() + 1, std::size(data.szTip)));

    // shown() still reflects the old icon here: the shell modifies when a new icon exists and
    // deletes otherwise.
    if (record.shown()) {
        Shell_NotifyIconW(icon ? NIM_MODIFY : NIM_DELETE, &data);
    } else if (icon) {
        Shell_NotifyIconW(NIM_ADD, &data);
    }
    // The old handle is replaced only after the shell call, so the shell is never left with a
    // destroyed one.
    record.icon = std::move(icon);  // the old handle is destroyed here
}

void restoreTrayIcon(TrayIconRecord& record) {
    if (record.shown()) {
        Shell_NotifyIconW(NIM_ADD, &record.data);
    }
}

}  // namespace crumvex::win32
