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

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID interfaceId, LPOLESTR* names, UINT nameCount,
                                            LCID locale, DISPID* memberIds) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID interfaceId, LCID locale, WORD flags,
                                     DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override;

  protected:
    // `type_info` describes the object's dispinterface, `dispinterface_id`.
    DispatchObject(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo, const IID& dispinterfaceId)
        : typeInfo_(std::move(typeInfo)), dispinterfaceId_(dispinterfaceId) {}

    // One member call, with positional arguments only. Returns the member's own HRESULT; Invoke
    // turns the stand-in's automation errors into DISP_E_EXCEPTION when the caller asked for
    // EXCEPINFO, and passes them on unchanged when it did not.
    virtual HRESULT invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                                 UINT* badArgument) = 0;

  private:
    ModuleUse moduleUse_;
    // Starts at none: MakeDispatchObject's ComPtr takes the first reference.
    std::atomic<ULONG> references_{0};
    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo_;
    IID dispinterfaceId_;
};

// Creates an object owned by its reference count, and returns its first reference.
// (MinGW's ComPtr::Attach adds a reference of its own, so it is not used to take one over.)
template <class Object, class... Arguments>
Microsoft::WRL::ComPtr<IDispatch> makeDispatchObject(Arguments&&... arguments) {
    return Microsoft::WRL::ComPtr<IDispatch>(
        std::make_unique<Object>(std::forward<Arguments>(arguments)...).release());
}

}  // namespace fso_standin
