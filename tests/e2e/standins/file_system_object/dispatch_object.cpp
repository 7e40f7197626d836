#include "dispatch_object.h"

#include <oleauto.h>

#include "automation_errors.h"

namespace fso_standin {
namespace {

constexpr wchar_t kExceptionSource[] = L"Crumvex file-system stand-in";

}  // namespace

HRESULT DispatchObject::QueryInterface(REFIID interface_id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (interface_id == IID_IUnknown || interface_id == IID_IDispatch ||
        interface_id == dispinterface_id_) {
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
        std::unique_ptr<DispatchObject> last_owner(this);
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

HRESULT DispatchObject::GetTypeInfo(UINT index, LCID, ITypeInfo** type_info) {
    if (type_info == nullptr) {
        return E_POINTER;
    }
    *type_info = nullptr;
    if (index != 0) {
        return DISP_E_BADINDEX;
    }
    return type_info_.CopyTo(type_info);
}

HRESULT DispatchObject::GetIDsOfNames(REFIID interface_id, LPOLESTR* names, UINT name_count, LCID,
                                      DISPID* member_ids) {
    if (interface_id != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    return DispGetIDsOfNames(type_info_.Get(), names, name_count, member_ids);
}

HRESULT DispatchObject::Invoke(DISPID member, REFIID interface_id, LCID, WORD flags,
                               DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                               UINT* bad_argument) {
    if (interface_id != IID_NULL) {
        return DISP_E_UNKNOWNINTERFACE;
    }
    if (arguments == nullptr) {
        return E_INVALIDARG;
    }
    if (arguments->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }
    const HRESULT outcome = InvokeMember(member, flags, *arguments, result, bad_argument);
    const wchar_t* description = DescribeAutomationError(outcome);
    if (exception == nullptr || description == nullptr) {
        return outcome;
    }
    *exception = EXCEPINFO{};
    exception->bstrSource = SysAllocString(kExceptionSource);
    exception->bstrDescription = SysAllocString(description);
    exception->scode = outcome;
    return DISP_E_EXCEPTION;
}

}  // namespace fso_standin
