// The automation layer: objects created from a ProgID and members bound by name, late, through
// the object's type information.

#include "toolkit/win32/win32_toolkit.h"

#include <ole2.h>
#include <oleauto.h>

#include <array>
#include <vector>

#include "common/com_ptr.h"
#include "common/scoped_variant.h"
#include "toolkit/win32/wide_text.h"

namespace crumvex::win32 {

namespace {

// The platform payload behind an AutomationObject: one IDispatch reference, held for as long as
// the object lives.
class DispatchReference final : public AutomationObject::Reference {
  public:
    explicit DispatchReference(ComPtr<IDispatch> dispatch) : dispatch_(std::move(dispatch)) {}
    IDispatch* get() const { return dispatch_.get(); }

  private:
    ComPtr<IDispatch> dispatch_;
};

// Null when the object holds no reference or a reference of another kind; every caller treats null
// as failure.
IDispatch* dispatchOf(const AutomationObject& object) {
    const auto* reference = dynamic_cast<const DispatchReference*>(object.reference());
    return reference ? reference->get() : nullptr;
}

// Looks the member up in the type information: as a method first, then as a property to read,
// a property to write and a property to write by reference.
std::optional<BoundMember> bindMember(ITypeInfo* typeInfo, const Text& name) {
    ComPtr<ITypeComp> typeComp;
    if (FAILED(typeInfo->GetTypeComp(typeComp.put())) || !typeComp) {
        return std::nullopt;
    }
    // The name hash follows the system kind and locale of the library the type belongs to.
    SYSKIND system = SYS_WIN64;
    LCID locale = LOCALE_USER_DEFAULT;
    ComPtr<ITypeLib> library;
    UINT index = 0;
    if (SUCCEEDED(typeInfo->GetContainingTypeLib(library.put(), &index)) && library) {
        TLIBATTR* attributes = nullptr;
        if (SUCCEEDED(library->GetLibAttr(&attributes)) && attributes) {
            system = attributes->syskind;
            locale = attributes->lcid;
            library->ReleaseTLibAttr(attributes);
        }
    }
    std::wstring wideName = wideProgramText(name);
    const ULONG hash = LHashValOfNameSys(system, locale, wideName.c_str());

    struct Kind {
        WORD bind;
        WORD invoke;
    };
    // The first kind that binds wins. A name that binds as a method is never tried as a property,
    // and a readable property is bound as a read before any write.
    constexpr std::array kinds{Kind{INVOKE_FUNC, DISPATCH_METHOD},
                               Kind{INVOKE_PROPERTYGET, DISPATCH_PROPERTYGET},
                               Kind{INVOKE_PROPERTYPUT, DISPATCH_PROPERTYPUT},
                               Kind{INVOKE_PROPERTYPUTREF, DISPATCH_PROPERTYPUTREF}};
    for (const Kind& kind : kinds) {
        ComPtr<ITypeInfo> boundType;
        DESCKIND found = DESCKIND_NONE;
        BINDPTR bound{};
        if (FAILED(typeComp->Bind(wideName.data(), hash, kind.bind, boundType.put(), &found,
                                  &bound))) {
            // A failed Bind only moves on to the next kind.
            continue;
        }
        std::optional<BoundMember> member;
        // The member id and invoke kind are copied first; each description is then handed back to
        // the type info that returned it.
        if (found == DESCKIND_FUNCDESC) {
            member = BoundMember{bound.lpfuncdesc->memid, kind.invoke};
            boundType->ReleaseFuncDesc(bound.lpfuncdesc);
        } else if (found == DESCKIND_VARDESC || found == DESCKIND_IMPLICITAPPOBJ) {
            member = BoundMember{bound.lpvardesc->memid, kind.invoke};
            boundType->ReleaseVarDesc(bound.lpvardesc);
        } else if (found == DESCKIND_TYPECOMP && bound.lptcomp) {
            bound.lptcomp->Release();
        }
        if (member) {
            return member;
        }
    }
    return std::nullopt;
}

// The member as the object's type information binds it: found there once for each type, then
// taken from the cache. An object without type information has no members.
std::optional<BoundMember> memberOf(IDispatch* dispatch, const Text& name, AutomationCache& cache) {
    ComPtr<ITypeInfo> typeInfo;
    // Only the first type info is used. An object that has none has no members, and every call on
    // it fails.
    if (FAILED(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, typeInfo.put())) || !typeInfo) {
        return std::nullopt;
    }
    TYPEATTR* attributes = nullptr;
    if (FAILED(typeInfo->GetTypeAttr(&attributes)) || !attributes) {
        // Without attributes there is no GUID to key on, so the member is bound afresh on every
        // call.
        return bindMember(typeInfo.get(), name);
    }
    // The key is the type GUID's 16 raw bytes followed by the name as written. "Open" and "open"
    // therefore get separate entries, and two types never share one.
    std::string key(reinterpret_cast<const char*>(&attributes->guid), sizeof(GUID));
    typeInfo->ReleaseTypeAttr(attributes);
    key += name;
    {
        // The lock is held only around the lookup. Two threads may both bind the same member;
        // emplace keeps the first entry and drops the second.
        const std::scoped_lock locked(cache.lock);
        if (const auto found = cache.members.find(key); found != cache.members.end()) {
            return found->second;
        }
    }
    const auto member = bindMember(typeInfo.get(), name);
    // A failed binding is not cached, so it is tried again on the next call.
    if (member) {
        const std::scoped_lock locked(cache.lock);
        cache.members.emplace(std::move(key), *member);
    }
    return member;
}

// Invokes the member with text arguments; the result stays in `result`.
bool invokeMember(const AutomationObject& object, const Text& name,
                  const std::vector<UnicodeText>& textArguments, VARIANT& result,
                  AutomationCache& cache) {
    IDispatch* dispatch = dispatchOf(object);
    if (!dispatch) {
        return false;
    }
    const auto member = memberOf(dispatch, name, cache);
    if (!member) {
        return false;
    }
    // Arguments go last first.
    std::vector<ScopedVariant> arguments(textArguments.size());
    for (std::size_t i = 0; i < textArguments.size(); ++i) {
        // For the arguments ("a", "b"), rgvarg[0] holds "b" and rgvarg[1] holds "a".
        VARIANT& argument = arguments[textArguments.size() - 1 - i].value;
        const UnicodeText& text = textArguments[i];  // handed over as it is written
        argument.vt = VT_BSTR;
        argument.bstrVal = SysAllocStringLen(wideChars(text), UINT(text.size()));
    }
    // These are shallow copies of the VARIANT structs sharing the same BSTRs. `arguments` stays
    // alive until after Invoke.
    std::vector<VARIANT> raw;
    for (ScopedVariant& argument : arguments) {
        raw.push_back(argument.value);
    }
    // By the rules of IDispatch::Invoke, a property write must name its value argument
    // DISPID_PROPERTYPUT.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{raw.data(), nullptr, UINT(raw.size()), 0};
    if (member->invokeFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        parameters.rgdispidNamedArgs = &putId;
        parameters.cNamedArgs = 1;
    }
    // Invoke requires IID_NULL. The result variant belongs to the caller, which clears it.
    return SUCCEEDED(dispatch->Invoke(member->id, IID_NULL, LOCALE_USER_DEFAULT,
                                      member->invokeFlags, &parameters, &result, nullptr, nullptr));
}

}  // namespace

// `variable` changes only on success. A ProgID is resolved to a class id once, and the result is
// cached; a text starting with '{' is parsed as a class id string. The registry is read outside
// the lock, and a failed lookup is not cached.
bool Win32Toolkit::createObject(AutomationObject& variable, const Text& progId) {
    std::optional<CLSID> known;
    {
        const std::scoped_lock locked(automation_.lock);
        if (const auto found = automation_.classIds.find(progId);
            found != automation_.classIds.end()) {
            known = found->second;
        }
    }
    CLSID classId{};
    if (known) {
        classId = *known;
    } else {
        const std::wstring name = wideProgramText(progId);
        const HRESULT found = progId.starts_with('{') ? CLSIDFromString(name.c_str(), &classId)
                                                      : CLSIDFromProgID(name.c_str(), &classId);
        if (FAILED(found)) {
            return false;
        }
        const std::scoped_lock locked(automation_.lock);
        automation_.classIds.emplace(progId, classId);
    }
    ComPtr<IUnknown> unknown;
    // CLSCTX_SERVER accepts an in-process, local or remote server. The object must also enter the
    // running state through OleRun, or creation counts as failed.
    if (FAILED(
            CoCreateInstance(classId, nullptr, CLSCTX_SERVER, IID_IUnknown, unknown.putVoid())) ||
        !unknown || FAILED(OleRun(unknown.get()))) {
        return false;
    }
    // An object without IDispatch cannot be called by name, so it counts as failed.
    auto dispatch = unknown.query<IDispatch>();
    if (!dispatch) {
        return false;
    }
    variable = AutomationObject{std::make_unique<DispatchReference>(std::move(dispatch))};
    return true;
}

// Any failure, including a result that is not an object, gives an empty AutomationObject. The
// result is queried again for IDispatch so that the new object holds its own reference, while the
// variant's reference goes with `result`.
AutomationObject Win32Toolkit::callForObject(const AutomationObject& object, const Text& member,
                                             const std::vector<UnicodeText>& textArguments) {
    ScopedVariant result;
    if (!invokeMember(object, member, textArguments, result.value, automation_)) {
        return {};
    }
    IUnknown* unknown = nullptr;
    if (result.value.vt == VT_DISPATCH) {
        unknown = result.value.pdispVal;
    } else if (result.value.vt == VT_UNKNOWN) {
        unknown = result.value.punkVal;
    }
    if (!unknown) {
        return {};
    }
    ComPtr<IDispatch> dispatch;
    unknown->QueryInterface(IID_IDispatch, dispatch.putVoid());
    if (!dispatch) {
        return {};
    }
    return AutomationObject{std::make_unique<DispatchReference>(std::move(dispatch))};
}

// The result and any failure are both discarded.
void Win32Toolkit::callMember(const AutomationObject& object, const Text& member) {
    ScopedVariant result;
    invokeMember(object, member, {}, result.value, automation_);
}

}  // namespace crumvex::win32
