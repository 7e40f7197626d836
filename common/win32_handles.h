#pragma once
// One owner for every kind of Win32 handle the program, the skin kit and the test stand-ins
// take, on the design of wil's unique_any: the kind's invalid value is part of its type (null
// for most, INVALID_HANDLE_VALUE for files and searches), put() closes what is held before it
// hands out the place to fill, and closing keeps the caller's last error. A library bound at run
// time (WinINet) gives its kind its close function when it is bound. Beside it, the scopes a
// device context needs.

#include <windows.h>

#include <atomic>
#include <utility>

namespace crumvex {

// How a kind of handle is closed, and which value holds none.
template <class HandleType, auto closeFunction>
struct NullIsNone {
    using Handle = HandleType;
    static Handle none() { return nullptr; }
    static void close(Handle handle) { closeFunction(handle); }
};
template <auto closeFunction>
struct MinusOneIsNone {
    using Handle = HANDLE;
    static Handle none() { return INVALID_HANDLE_VALUE; }
    static void close(Handle handle) { closeFunction(handle); }
};

// A kind closed by a function of a library the program binds at run time rather than imports:
// the function is set once, when the library is bound, before a handle of the kind is held. `Tag`
// tells such kinds apart.
template <class HandleType, class Tag>
struct BoundCloseNullIsNone {
    using Handle = HandleType;
    using CloseFunction = BOOL(WINAPI*)(Handle);
    static inline std::atomic<CloseFunction> closeFunction = nullptr;
    static Handle none() { return nullptr; }
    static void close(Handle handle) {
        if (const CloseFunction function = closeFunction.load()) {
            function(handle);
        }
    }
};

template <class Kind>
class UniqueAny {
  public:
    using Handle = typename Kind::Handle;

    UniqueAny() = default;
    explicit UniqueAny(Handle handle) noexcept : handle_(handle) {}
    UniqueAny(UniqueAny&& other) noexcept : handle_(other.release()) {}
    UniqueAny& operator=(UniqueAny&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueAny(const UniqueAny&) = delete;
    UniqueAny& operator=(const UniqueAny&) = delete;
    ~UniqueAny() { reset(); }

    Handle get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Kind::none(); }

    // Closes what is held, keeping the last error of the code around it, and holds `handle`.
    void reset(Handle handle = Kind::none()) noexcept {
        const Handle old = std::exchange(handle_, handle);
        if (old != Kind::none()) {
            const DWORD error = GetLastError();
            Kind::close(old);
            SetLastError(error);
        }
    }
    // Gives up the handle without closing it.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Kind::none()); }
    // For functions that hand out a handle through an out parameter.
    Handle* put() noexcept {
        reset();
        return &handle_;
    }

  private:
    Handle handle_ = Kind::none();
};

template <class GdiObject>
void deleteGdiObject(GdiObject object) {
    DeleteObject(object);
}

using UniqueHandle = UniqueAny<NullIsNone<HANDLE, &CloseHandle>>;  // events, threads
using UniqueFile = UniqueAny<MinusOneIsNone<&CloseHandle>>;
using UniqueFind = UniqueAny<MinusOneIsNone<&FindClose>>;
using UniqueKey = UniqueAny<NullIsNone<HKEY, &RegCloseKey>>;
using UniqueModule = UniqueAny<NullIsNone<HMODULE, &FreeLibrary>>;
using UniqueIcon = UniqueAny<NullIsNone<HICON, &DestroyIcon>>;
using UniqueMenu = UniqueAny<NullIsNone<HMENU, &DestroyMenu>>;
using UniqueHook = UniqueAny<NullIsNone<HHOOK, &UnhookWindowsHookEx>>;
using UniqueWindow = UniqueAny<NullIsNone<HWND, &DestroyWindow>>;
using UniqueMemoryDc = UniqueAny<NullIsNone<HDC, &DeleteDC>>;
using UniqueFont = UniqueAny<NullIsNone<HFONT, &deleteGdiObject<HFONT>>>;
using UniqueBrush = UniqueAny<NullIsNone<HBRUSH, &deleteGdiObject<HBRUSH>>>;
using UniquePen = UniqueAny<NullIsNone<HPEN, &deleteGdiObject<HPEN>>>;
using UniqueBitmap = UniqueAny<NullIsNone<HBITMAP, &deleteGdiObject<HBITMAP>>>;
using UniqueRegion = UniqueAny<NullIsNone<HRGN, &deleteGdiObject<HRGN>>>;

// A device context of a window, from GetDC or GetWindowDC, released when it goes.
class WindowDc {
  public:
    enum class Area { client, wholeWindow };
    explicit WindowDc(HWND window, Area area = Area::client)
        : window_(window), dc_(area == Area::client ? GetDC(window) : GetWindowDC(window)) {}
    // GetDCEx with its flags (DCX_*), without a clipping region.
    WindowDc(HWND window, DWORD flags) : window_(window), dc_(GetDCEx(window, nullptr, flags)) {}
    ~WindowDc() {
        if (dc_) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

  private:
    HWND window_;
    HDC dc_;
};

// BeginPaint and EndPaint.
class PaintScope {
  public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return dc_; }
    const RECT& area() const { return paint_.rcPaint; }

  private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// SaveDC and RestoreDC: drawing into a device context that belongs to someone else leaves it as
// it was.
class SavedDcState {
  public:
    explicit SavedDcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~SavedDcState() {
        if (saved_ != 0) {
            RestoreDC(dc_, saved_);
        }
    }
    SavedDcState(const SavedDcState&) = delete;
    SavedDcState& operator=(const SavedDcState&) = delete;

  private:
    HDC dc_;
    int saved_;
};

// SelectObject for one scope; nothing is selected for no object.
class SelectedObject {
  public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectedObject() {
        if (previous_) {
            SelectObject(dc_, previous_);
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace crumvex
