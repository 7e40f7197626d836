// An automation object reached the way the program reaches one: ProgID, IUnknown, OleRun,
// IDispatch, and every member bound through ITypeComp::Bind before IDispatch::Invoke.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <vector>

#include "common/scoped_variant.h"

namespace fso_standin_test {

using crumvex::ScopedVariant;

struct Binding {
    MEMBERID member = MEMBERID_NIL;
    INVOKEKIND kind = INVOKE_FUNC;
};

struct CallOutcome {
    HRESULT result = E_FAIL;
    crumvex::ScopedVariant value;
};

crumvex::ScopedVariant textArgument(const wchar_t* text);
crumvex::ScopedVariant booleanArgument(bool value);

class LateBoundObject {
  public:
    explicit LateBoundObject(Microsoft::WRL::ComPtr<IDispatch> object)
        : object_(std::move(object)) {}

    // CLSIDFromProgID (or CLSIDFromString for "{...}"), CoCreateInstance(CLSCTX_SERVER,
    // IID_IUnknown), OleRun, QueryInterface(IID_IDispatch).
    static HRESULT create(const wchar_t* progId, Microsoft::WRL::ComPtr<IDispatch>& object);

    // GetTypeInfo(0), GetTypeComp, then Bind with INVOKE_FUNC and, if that finds no function,
    // with INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT and INVOKE_PROPERTYPUTREF.
    HRESULT bind(const wchar_t* name, Binding& binding) const;

    // Binds `name` and invokes it with the arguments in their written order. When `exception`
    // is given it is passed to Invoke and filled; otherwise Invoke gets nullptr, as from the
    // program.
    CallOutcome call(const wchar_t* name, std::vector<crumvex::ScopedVariant> arguments = {},
                     EXCEPINFO* exception = nullptr) const;

    IDispatch* get() const { return object_.Get(); }

  private:
    Microsoft::WRL::ComPtr<IDispatch> object_;
};

}  // namespace fso_standin_test
