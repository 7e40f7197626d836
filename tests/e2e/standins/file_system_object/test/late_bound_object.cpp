/*
 * Reaches an automation object the way the program does and drives it by name. create turns a
 * ProgID or class id text into an IDispatch through IUnknown and OleRun. bind looks a name up
 * through the type library's ITypeComp to find a member id and invoke kind, and call binds first
 * and then passes that id and kind to Invoke. BindResult frees whatever a single Bind attempt
 * handed back.
 */
#include "late_bound_object.h"

#include <objbase.h>
#include <ole2.h>

#include <algorithm>

namespace fso_standin_test {
namespace {

using Microsoft::WRL::ComPtr;

// Whatever ITypeComp::Bind handed back, released when the attempt is over.
class BindResult {
  public:
    // What needs freeing depends on the kind. Function and variable descriptions are released
    // through the ITypeInfo that came with them, and an ITypeComp through its own Release.
    // DESCKIND_NONE frees nothing.
    ~BindResult() {
        if (kind == DESCKIND_FUNCDESC) {
            typeInfo->ReleaseFuncDesc(pointer.lpfuncdesc);
        } else if (kind == DESCKIND_VARDESC || kind == DESCKIND_IMPLICITAPPOBJ) {
            typeInfo->ReleaseVarDesc(pointer.lpvardesc);
        } else if (kind == DESCKIND_TYPECOMP && pointer.lptcomp != nullptr) {
            pointer.lptcomp->Release();
        }
    }

    ComPtr<ITypeInfo> typeInfo;
    DESCKIND kind = DESCKIND_NONE;
    BINDPTR pointer{};
};

}  // namespace

crumvex::ScopedVariant textArgument(const wchar_t* text) {
    crumvex::ScopedVariant argument;
    V_VT(&argument.value) = VT_BSTR;
    // The BSTR copy belongs to the ScopedVariant and is freed when the variant is cleared.
    V_BSTR(&argument.value) = SysAllocString(text);
    return argument;
}

crumvex::ScopedVariant booleanArgument(bool value) {
    crumvex::ScopedVariant argument;
    V_VT(&argument.value) = VT_BOOL;
    V_BOOL(&argument.value) = value ? VARIANT_TRUE : VARIANT_FALSE;
    return argument;
}

HRESULT LateBoundObject::create(const wchar_t* progId, ComPtr<IDispatch>& object) {
    CLSID classId{};
    const HRESULT found =
        progId[0] == L'{' ? CLSIDFromString(progId, &classId) : CLSIDFromProgID(progId, &classId);
    if (FAILED(found)) {
        return found;
    }
    ComPtr<IUnknown> unknown;
    const HRESULT created = CoCreateInstance(classId, nullptr, CLSCTX_SERVER, IID_IUnknown,
                                             reinterpret_cast<void**>(unknown.GetAddressOf()));
    if (FAILED(created)) {
        return created;
    }
    // Called between creation and QueryInterface, matching the order in which the program reaches
    // an object.
    const HRESULT running = OleRun(unknown.Get());
    if (FAILED(running)) {
        return running;
    }
    return unknown.As(&object);
}

HRESULT LateBoundObject::bind(const wchar_t* name, Binding& binding) const {
    ComPtr<ITypeInfo> typeInfo;
    HRESULT result = object_->GetTypeInfo(0, LOCALE_USER_DEFAULT, &typeInfo);
    if (FAILED(result)) {
        return result;
    }
    ComPtr<ITypeComp> typeComp;
    result = typeInfo->GetTypeComp(&typeComp);
    if (FAILED(result)) {
        return result;
    }
    // The hash is computed once for SYS_WIN64 and reused for each of the four invoke kinds.
    const ULONG hash = LHashValOfNameSys(SYS_WIN64, LOCALE_USER_DEFAULT, name);
    for (const INVOKEKIND kind :
         {INVOKE_FUNC, INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT, INVOKE_PROPERTYPUTREF}) {
        // Declared inside the loop, so each attempt's result is freed before the next attempt.
        BindResult bound;
        result = typeComp->Bind(const_cast<LPOLESTR>(name), hash, static_cast<WORD>(kind),
                                &bound.typeInfo, &bound.kind, &bound.pointer);
        if (SUCCEEDED(result) && bound.kind == DESCKIND_FUNCDESC) {
            binding = {bound.pointer.lpfuncdesc->memid, bound.pointer.lpfuncdesc->invkind};
            return S_OK;
        }
    }
    return DISP_E_MEMBERNOTFOUND;
}

CallOutcome LateBoundObject::call(const wchar_t* name,
                                  std::vector<crumvex::ScopedVariant> arguments,
                                  EXCEPINFO* exception) const {
    CallOutcome outcome;
    Binding binding;
    outcome.result = bind(name, binding);
    if (FAILED(outcome.result)) {
        return outcome;
    }
    // DISPPARAMS lists the arguments last first.
    std::vector<VARIANT> reversed;
    // A shallow copy. The values stay owned by `arguments`, which lives until Invoke returns, and
    // `reversed` never clears them. Arguments (a, b) become {b, a}.
    for (auto& argument : arguments) {
        reversed.push_back(argument.value);
    }
    std::reverse(reversed.begin(), reversed.end());
    // No named arguments are passed.
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // The result lands in outcome.value, which clears it when the outcome goes.
    outcome.result = object_->Invoke(binding.member, IID_NULL, LOCALE_USER_DEFAULT,
                                     static_cast<WORD>(binding.kind), &parameters,
                                     &outcome.value.value, exception, nullptr);
    return outcome;
}

}  // namespace fso_standin_test
