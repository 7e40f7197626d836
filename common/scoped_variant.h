#pragma once
// A VARIANT that clears itself, for the program and the test stand-ins alike. Moving hands the
// value over and leaves the source empty.

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

namespace crumvex {

struct ScopedVariant {
    ScopedVariant() { VariantInit(&value); }
    ~ScopedVariant() { VariantClear(&value); }
    ScopedVariant(ScopedVariant&& other) noexcept : value(other.value) {
        VariantInit(&other.value);
    }
    ScopedVariant(const ScopedVariant&) = delete;
    ScopedVariant& operator=(const ScopedVariant&) = delete;
    ScopedVariant& operator=(ScopedVariant&&) = delete;

    VARIANT value;
};

}  // namespace crumvex
