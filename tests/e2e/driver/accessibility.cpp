#include "accessibility.h"

#include <oleacc.h>

namespace crumvex::e2e {

std::optional<std::wstring> accessibleName(HWND window) {
    // The object comes from the other process through COM: this thread joins an apartment for
    // as long as it asks.
    const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::optional<std::wstring> name;
    IAccessible* object = nullptr;
    // The interface's identifier by its type: the library's exported one is data of the DLL,
    // which this toolchain's import library does not reach.
    if (SUCCEEDED(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&object))) &&
        object) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if (SUCCEEDED(object->get_accName(self, &text)) && text) {
            name = std::wstring(text, SysStringLen(text));
        }
        SysFreeString(text);
        object->Release();
    }
    if (SUCCEEDED(initialised)) {
        CoUninitialize();
    }
    return name;
}

}  // namespace crumvex::e2e
