#include "dispatch_object.h"

#include <oleauto.h>

#include "automation_errors.h"

namespace fso_standin {
namespace {

constexpr wchar_t exceptionSource[] = L"Crumvex file-system stand-in";

}  // namespace

HRESULT DispatchObject::QueryInterface(REFIID interfaceId, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // Besides IUnknown and IDispatch, the object also answers to its own dispinterface's IID and
    // returns the same pointer for it.
    if (interfaceId == IID_IUnknown || interfaceId == IID_IDispatch ||
        interfaceId == dispinterfaceId_) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DispatchObject::AddRef() {
    return ++references_;
}

ULONG DispatchObject::Release() {
    const ULONG remaining = --references_;
    if (remaining == 0) {
        // The reference count owned the object since MakeDispatchObject; this frees it.
        std::unique_ptr<DispatchObject> lastOwner(this);
    }
    return remaining;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 1;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT index, LCID, ITypeInfo** typeInfo) {
    if (typeInfo == nullptr) {
        return E_POINTER;
    }
    *typeInfo = nullptr;
    // Only index 0 exists, matching the count of one reported by GetTypeInfoCount.
    if (index != 0) {
        return DISP_E_BADINDEX;
    }
    return typeInfo_.CopyTo(typeInfo);
}

HRESULT DispatchObject::GetIDsOfNames(REFIID interfaceId, LPOLESTR* names, UINT nameCount, LCID,
                                      DISPID* memberIds) {
    // The IDispatch contract reserves this parameter and expects IID_NULL.
    if (interfaceId != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    return DispGetIDsOfNames(typeInfo_.Get(), names, nameCount, memberIds);
}

HRESULT DispatchObject::Invoke(DISPID member, REFIID interfaceId, LCID, WORD flags,
                               DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                               UINT* badArgument) {
    if (interfaceId != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (arguments == nullptr) {
        return E_INVALIDARG;
    }
    // Named arguments are rejected, including DISPID_PROPERTYPUT, so invokeMember sees only
    // positional ones.
    if (arguments->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    const HRESULT outcome = invokeMember(member, flags, *arguments, result, badArgument);
    const wchar_t* description = describeAutomationError(outcome);
    if (exception == nullptr || description == nullptr) {
        return outcome;
    }
    *exception = EXCEPINFO{};
    exception->bstrSource = SysAllocString(exceptionSource);
    exception->bstrDescription = SysAllocString(description);
    exception->scode = outcome;
    return DISP_E_EXCEPTION;
}

}  // namespace fso_standin
