#include "common/window_layer.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace crumvex {
namespace {

// A window holds at most this many layers: each is named by one property of a fixed name, made
// an atom once, so adding and removing layers makes no atom and leaves none behind.
constexpr int slotCount = 8;

// The property naming a slot, as an atom (null if the atom could not be made).
LPCWSTR slotName(int slot) noexcept {
    static const std::array<ATOM, slotCount> atoms = [] {
        std::array<ATOM, slotCount> made{};
        wchar_t name[] = L"CrumvexWindowLayer0";
        for (int slot = 0; slot < slotCount; ++slot) {
            name[std::size(name) - 2] = wchar_t(L'0' + slot);
            made[slot] = GlobalAddAtomW(name);
        }
        return made;
    }();
    const ATOM atom = atoms[slot];
    return atom ? reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom)) : nullptr;
}

WindowLayer* layerIn(HWND window, int slot) noexcept {
    const LPCWSTR name = slotName(slot);
    return name ? static_cast<WindowLayer*>(GetPropW(window, name)) : nullptr;
}

WNDPROC procedureOf(HWND window, MessageText text) noexcept {
    return reinterpret_cast<WNDPROC>(text == MessageText::unicode
                                         ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                         : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

WNDPROC setProcedure(HWND window, MessageText text, WNDPROC procedure) noexcept {
    const auto value = reinterpret_cast<LONG_PTR>(procedure);
    return reinterpret_cast<WNDPROC>(text == MessageText::unicode
                                         ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                         : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

// A procedure as a layer speaking `to` must call it, given as one speaking `from` got it. Where
// the two differ the platform hands out a converting stand-in for it, which only the window can
// make: the procedure is set as `from` and read back as `to`, then the window's own is put back.
// No message reaches the window meanwhile.
WNDPROC procedureAs(HWND window, WNDPROC procedure, MessageText from, MessageText to) noexcept {
    if (from == to) {
        return procedure;
    }
    const LONG_PTR front = GetWindowLongPtrW(window, GWLP_WNDPROC);
    setProcedure(window, from, procedure);
    const WNDPROC seen = procedureOf(window, to);
    SetWindowLongPtrW(window, GWLP_WNDPROC, front);
    return seen;
}

}  // namespace

WindowLayer::~WindowLayer() {
    leave();
}

bool WindowLayer::putInFront(HWND window, WNDPROC procedure, MessageText text) noexcept {
    if (window_ || !window || !procedure) {
        return false;
    }
    int freeSlot = -1;
    unsigned frontOrder = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (const WindowLayer* layer = layerIn(window, slot)) {
            frontOrder = std::max(frontOrder, layer->order_);
        } else if (freeSlot < 0 && slotName(slot)) {
            freeSlot = slot;
        }
    }
    if (freeSlot < 0 || !SetPropW(window, slotName(freeSlot), this)) {
        return false;
    }
    const WNDPROC previous = setProcedure(window, text, procedure);
    if (!previous) {  // every window has a procedure: none is the platform's refusal
        RemovePropW(window, slotName(freeSlot));
        return false;
    }
    window_ = window;
    procedure_ = procedure;
    text_ = text;
    next_ = previous;
    behind_ = previous;
    behindText_ = text;
    order_ = frontOrder + 1;
    slot_ = freeSlot;
    return true;
}

bool WindowLayer::leave() noexcept {
    if (!window_) {
        return true;
    }
    // The window went, and its properties with it: nothing passes through the layer any more.
    if (layerIn(window_, slot_) != this) {
        forget();
        return true;
    }
    if (WindowLayer* inFront = layerInFront()) {
        if (inFront->next_ != procedureAs(window_, procedure_, text_, inFront->text_)) {
            return false;  // a procedure of other code stands between the two
        }
        inFront->next_ = procedureAs(window_, next_, text_, inFront->text_);
        inFront->behind_ = behind_;
        inFront->behindText_ = behindText_;
    } else if (procedureOf(window_, text_) == procedure_) {
        setProcedure(window_, behindText_, behind_);
    } else {
        return false;  // a procedure of other code stands in front
    }
    RemovePropW(window_, slotName(slot_));
    forget();
    return true;
}

// The layer added right after this one among those still on the window.
WindowLayer* WindowLayer::layerInFront() const noexcept {
    WindowLayer* found = nullptr;
    for (int slot = 0; slot < slotCount; ++slot) {
        WindowLayer* layer = layerIn(window_, slot);
        if (layer && layer->order_ > order_ && (!found || layer->order_ < found->order_)) {
            found = layer;
        }
    }
    return found;
}

void WindowLayer::forget() noexcept {
    window_ = nullptr;
    procedure_ = nullptr;
    next_ = nullptr;
    behind_ = nullptr;
    slot_ = -1;
}

}  // namespace crumvex
