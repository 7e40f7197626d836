/*
 * Answers the platform's request for a control's client accessible object with a wrapper around
 * the standard object that reports another name. namedAccessibleObject binds
 * CreateStdAccessibleObject and LresultFromObject from oleacc.dll at run time through
 * ExternalFunctions and builds the control's standard client object. It then wraps that object in
 * NamedAccessible and passes the wrapper to LresultFromObject, whose result becomes the message's
 * answer. NamedAccessible answers get_accName for the object itself from its stored text and
 * passes every other IAccessible and IDispatch call straight to the standard object it holds. Its
 * lifetime follows its own atomic reference count, which starts at one.
 */
#include "toolkit/win32/accessible_name.h"

#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <string>

#include "toolkit/win32/wide_text.h"

namespace crumvex::win32 {

namespace {

using Microsoft::WRL::ComPtr;

using CreateStdAccessibleObjectFunction = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFunction = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);

// A bound address as the function it is; through void (*)(), which any function type casts from.
template <class Function>
Function asFunction(FARPROC address) {
    // Calling the result is correct only when Function matches the exported function's real
    // signature; the two aliases above give those signatures.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}

// Only a VT_I4 child id equal to CHILDID_SELF (zero) means the object itself; a zero held in a
// variant of another type counts as a child.
bool isSelf(const VARIANT& child) {
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// The platform's standard object of a control, under another name. Every request but the
// name's goes to the standard object.
class NamedAccessible final : public IAccessible {
  public:
    // Takes over the standard object's reference and the name by move; both live as long as the
    // wrapper.
    NamedAccessible(ComPtr<IAccessible> standard, std::wstring name)
        : standard_(std::move(standard)), name_(std::move(name)) {}

    // The object, owned by its reference count from here on.
    static ComPtr<IAccessible> make(ComPtr<IAccessible> standard, std::wstring name) {
        ComPtr<IAccessible> object;
        // Attach adopts the pointer without AddRef, so the initial count of one becomes the
        // returned ComPtr's reference.
        object.Attach(std::make_unique<NamedAccessible>(std::move(standard), std::move(name))
                          .release());  // the count starts at one
        return object;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        // IAccessible derives from IDispatch, which derives from IUnknown, so one pointer serves
        // all three ids. QueryInterface is not forwarded, so any other interface is refused here
        // even when the standard object offers it.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count is atomic because AddRef and Release may be called from more than one thread.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // `remaining` is a local copy, so nothing of the object is read after the deletion below.
        const ULONG remaining = --references_;
        if (remaining == 0) {
            // The object is deleted as this scope ends, the moment the count reaches zero.
            std::unique_ptr<NamedAccessible> lastOwner(this);  // the count owned it
        }
        return remaining;
    }

    // Children's names stay the standard object's. For the object itself the caller gets a new
    // BSTR copied with its explicit length and frees it; a null `name` gives E_POINTER, and a
    // failed allocation gives E_OUTOFMEMORY with *name null.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (!isSelf(child)) {
            return standard_->get_accName(child, name);
        }
        if (name == nullptr) {
            return E_POINTER;
        }
        *name = SysAllocStringLen(name_.data(), UINT(name_.size()));
        return *name ? S_OK : E_OUTOFMEMORY;
    }

    // The rest as the standard object answers it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override {
        return standard_->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags,
                                     DISPPARAMS* arguments, VARIANT* result, EXCEPINFO* exception,
                                     UINT* badArgument) override {
        return standard_->Invoke(member, iid, locale, flags, arguments, result, exception,
                                 badArgument);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        return standard_->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override {
        return standard_->get_accFocus(focused);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override {
        return standard_->get_accSelection(selected);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        return standard_->put_accValue(child, value);
    }

  private:
    // Starts at one for the reference that make hands to its ComPtr.
    std::atomic<ULONG> references_ = 1;
    ComPtr<IAccessible> standard_;
    std::wstring name_;
};

}  // namespace

std::optional<LRESULT> namedAccessibleObject(ExternalFunctions& externals, HWND control,
                                             const Text& name, WPARAM wParam, LPARAM lParam) {
    // Only the low 32 bits of lParam are compared with OBJID_CLIENT, a negative LONG. An empty
    // name or any other object id leaves the request to the default procedure.
    if (name.empty() || LONG(lParam) != OBJID_CLIENT) {
        return std::nullopt;
    }
    // Both functions are looked up on each request; if either is missing, the platform answers as
    // usual.
    const auto createStandard = externals.system("oleacc.dll", "CreateStdAccessibleObject");
    const auto resultFromObject = externals.system("oleacc.dll", "LresultFromObject");
    if (!createStandard || !resultFromObject) {
        return std::nullopt;
    }
    ComPtr<IAccessible> standard;
    // The standard object is built for the same control and the same client id, so everything the
    // wrapper forwards describes this control.
    if (FAILED(asFunction<CreateStdAccessibleObjectFunction>(*createStandard)(
            control, OBJID_CLIENT, __uuidof(IAccessible),
            reinterpret_cast<void**>(standard.GetAddressOf())))) {
        return std::nullopt;
    }
    // The name is converted to wide text once here, so each get_accName only copies it.
    const ComPtr<IAccessible> named =
        NamedAccessible::make(std::move(standard), wideProgramText(name));
    // The platform holds its own reference for the caller; ours goes with `named`.
    return asFunction<LresultFromObjectFunction>(*resultFromObject)(__uuidof(IAccessible), wParam,
                                                                    named.Get());
}

}  // namespace crumvex::win32
