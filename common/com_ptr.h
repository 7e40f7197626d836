#pragma once
// An owning COM interface pointer, on the design of wil's com_ptr: put() releases what is held
// before it hands out the place to fill.

#include <unknwn.h>

#include <utility>

namespace crumvex {

template <class Interface>
class ComPtr {
  public:
    ComPtr() = default;
    ComPtr(const ComPtr& other) : pointer_(other.pointer_) {
        if (pointer_) {
            pointer_->AddRef();
        }
    }
    ComPtr(ComPtr&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Takes over a reference the caller already owns.
    static ComPtr adopt(Interface* pointer) {
        ComPtr result;
        result.pointer_ = pointer;
        return result;
    }

    void reset() {
        if (auto* pointer = std::exchange(pointer_, nullptr)) {
            pointer->Release();
        }
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For functions that hand out a new reference through an out parameter.
    Interface** put() {
        reset();
        return &pointer_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    template <class Other>
    ComPtr<Other> query() const {
        ComPtr<Other> result;
        if (pointer_) {
            pointer_->QueryInterface(__uuidof(Other), result.putVoid());
        }
        return result;
    }

  private:
    Interface* pointer_ = nullptr;
};

}  // namespace crumvex
