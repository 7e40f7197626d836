// A VARIANT that clears itself. Moving hands the value over and leaves the source empty.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <oleauto.h>

namespace fso_standin {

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

}  // namespace fso_standin
