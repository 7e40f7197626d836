#pragma once
// Owning wrappers for the platform handles the toolkit keeps.

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace crumvex::win32 {

template <auto release>
struct Releaser {
    template <class Handle>
    void operator()(Handle handle) const {
        release(handle);
    }
};

// A pointer-like handle (null when empty) released by the given function.
template <class Handle, auto release>
using Unique = std::unique_ptr<std::remove_pointer_t<Handle>, Releaser<release>>;

using UniqueKey = Unique<HKEY, &RegCloseKey>;
using UniqueIcon = Unique<HICON, &DestroyIcon>;
using UniqueMenu = Unique<HMENU, &DestroyMenu>;
using UniqueFont = Unique<HFONT, &DeleteObject>;
using UniqueBrush = Unique<HBRUSH, &DeleteObject>;
using UniquePen = Unique<HPEN, &DeleteObject>;
using UniqueBitmap = Unique<HBITMAP, &DeleteObject>;
using UniqueRegion = Unique<HRGN, &DeleteObject>;
using UniqueModule = Unique<HMODULE, &FreeLibrary>;
// FindFirstFile fails with INVALID_HANDLE_VALUE, not 0: wrap only a handle it gave.
using UniqueFind = Unique<HANDLE, &FindClose>;

// A kernel handle whose invalid value is INVALID_HANDLE_VALUE, such as a file.
class UniqueFile {
  public:
    UniqueFile() = default;
    explicit UniqueFile(HANDLE handle) : handle_(handle) {}
    UniqueFile(UniqueFile&& other) noexcept
        : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    UniqueFile& operator=(UniqueFile&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~UniqueFile() {
        if (valid()) {
            CloseHandle(handle_);
        }
    }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Selects a GDI object into a device context for one scope.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() { SelectObject(dc_, previous_); }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint and EndPaint.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window) { dc_ = BeginPaint(window, &paint_); }
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

}  // namespace crumvex::win32
