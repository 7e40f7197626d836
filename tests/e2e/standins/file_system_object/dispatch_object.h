// What the stand-in's automation objects share: reference counting, IDispatch on top of the
// type library, and the mapping of member failures to automation exceptions.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <utility>

#include "module.h"

namespace fso_standin {

class DispatchObject : public IDispatch {
  public:
    virtual ~DispatchObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interface_id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** type_info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID interface_id, LPOLESTR* names, UINT name_count,
                                            LCID locale, DISPID* member_ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID interface_id, LCID locale, WORD flags,
                                     DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                                     UINT* bad_argument) override;

  protected:
    // `type_info` describes the object's dispinterface, `dispinterface_id`.
    DispatchObject(Microsoft::WRL::ComPtr<ITypeInfo> type_info, const IID& dispinterface_id)
        : type_info_(std::move(type_info)), dispinterface_id_(dispinterface_id) {}

    // One member call, with positional arguments only. Returns the member's own HRESULT; Invoke
    // turns the stand-in's automation errors into DISP_E_EXCEPTION when the caller asked for
    // EXCEPINFO, and passes them on unchanged when it did not.
    virtual HRESULT InvokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                                 UINT* bad_argument) = 0;

  private:
    ModuleUse module_use_;
    // Starts at none: MakeDispatchObject's ComPtr takes the first reference.
    std::atomic<ULONG> references_{0};
    Microsoft::WRL::ComPtr<ITypeInfo> type_info_;
    IID dispinterface_id_;
};

// Creates an object owned by its reference count, and returns its first reference.
// (MinGW's ComPtr::Attach adds a reference of its own, so it is not used to take one over.)
template <class Object, class... Arguments>
Microsoft::WRL::ComPtr<IDispatch> MakeDispatchObject(Arguments&&... arguments) {
    return Microsoft::WRL::ComPtr<IDispatch>(
        std::make_unique<Object>(std::forward<Arguments>(arguments)...).release());
}

}  // namespace fso_standin
