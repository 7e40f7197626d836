#pragma once
// A procedure put in front of a window's own: subclassing that the program and the skin kit
// share, whose layers can be added and taken away in any order.
//
// Each layer keeps the procedure it passes messages on to, so a message costs no lookup. The
// layers of one window find each other only when one is added or leaves, through window
// properties (one of a few fixed names per layer): a layer leaving from the middle hands what it
// passed to over to the layer in front of it.
//
// Not the platform's subclass chain (SetWindowSubclass): that one lives in comctl32.dll, which is
// not among the libraries the loader takes only from the system folder, so neither module may
// import it; and it speaks Unicode to every layer, while the program's layers read their texts in
// the program's code page and the skin kit's in Unicode. Each layer here is called as it speaks,
// and the platform converts between them as it does for any procedure.

#include <windows.h>

namespace crumvex {

// How a procedure reads the texts in its messages.
enum class MessageText { codePage, unicode };

class WindowLayer {
  public:
    WindowLayer() = default;
    // Leaves the chain, if the window is still there.
    ~WindowLayer();
    WindowLayer(const WindowLayer&) = delete;
    WindowLayer& operator=(const WindowLayer&) = delete;

    // Puts `procedure` in front of the window's procedure. False when the layer is in a chain
    // already, the window has as many layers as it can hold, or the platform refuses.
    bool putInFront(HWND window, WNDPROC procedure, MessageText text) noexcept;

    // Takes the layer out of its chain wherever it stands. False, and the layer stays, when a
    // procedure that is no layer stands right in front of it: that one passes to this layer and
    // could not be told otherwise.
    bool leave() noexcept;

    bool inChain() const noexcept { return window_ != nullptr; }

    // The procedure behind the layer, to be called as the layer speaks.
    WNDPROC next() const noexcept { return next_; }

    LRESULT passOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const noexcept {
        return text_ == MessageText::unicode
                   ? CallWindowProcW(next_, window, message, wParam, lParam)
                   : CallWindowProcA(next_, window, message, wParam, lParam);
    }

  private:
    WindowLayer* layerInFront() const noexcept;
    void forget() noexcept;

    HWND window_ = nullptr;
    WNDPROC procedure_ = nullptr;
    MessageText text_ = MessageText::codePage;
    WNDPROC next_ = nullptr;  // as this layer calls it
    // The procedure behind in the form the window gave it, to be put back as it was: a form
    // converted to the layer's way of reading texts may be a different procedure of the class.
    WNDPROC behind_ = nullptr;
    MessageText behindText_ = MessageText::codePage;
    unsigned order_ = 0;  // larger: added later, so further in front
    int slot_ = -1;       // which of the window's layer properties names this layer
};

}  // namespace crumvex
