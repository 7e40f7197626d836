/*
 * Implements the folder and file objects. Path returns the stored full path, and Delete,
 * optionally forcing removal of read-only items, removes the entry with removeTree only when the
 * sandbox named by the environment contains it. Every Delete outcome is appended to the call log,
 * including refusals and waits at the test gate. The dispinterface given at construction decides
 * whether the object presents itself as a folder or a file; its members behave the same either
 * way.
 */
#include "entry.h"

#include <oleauto.h>

#include "automation_errors.h"
#include "call_log.h"
#include "environment.h"
#include "fso_standin_ids.h"
#include "sandbox.h"
#include "common/scoped_variant.h"
#include "tree_removal.h"

namespace fso_standin {
namespace {

// Delete's optional "force": absent, or marked missing the way automation clients mark an
// omitted optional argument, it is false.
HRESULT readForce(DISPPARAMS& arguments, UINT* badArgument, bool& force) {
    force = false;
    if (arguments.cArgs == 0) {
        return S_OK;
    }
    // With at most one argument, rgvarg[0] is the force flag.
    const VARIANT& given = arguments.rgvarg[0];
    if (V_VT(&given) == VT_ERROR && V_ERROR(&given) == DISP_E_PARAMNOTFOUND) {
        return S_OK;
    }
    crumvex::ScopedVariant flag;
    // DispGetParam coerces the argument to VT_BOOL, so an integer such as 1 also reads as true. A
    // failed coercion is returned to the client as an error.
    const HRESULT read = DispGetParam(&arguments, 0, VT_BOOL, &flag.value, badArgument);
    force = SUCCEEDED(read) && V_BOOL(&flag.value) != VARIANT_FALSE;
    return read;
}

// Waits while the gate file exists, for an entry the test marked as gated.
void waitAtTheGate(const std::wstring& path) {
    const auto gate = environmentVariable(gateVariable);
    // Only paths ending in .gated wait, and only while the variable is set. For example,
    // C:\box\a.gated waits and C:\box\a does not.
    if (!gate || !path.ends_with(L".gated")) {
        return;
    }
    logCall(L"Delete", path, L"waiting");
    // Polls every 10 ms with no timeout, so the test must delete the gate file before the deletion
    // can go on.
    while (GetFileAttributesW(gate->c_str()) != INVALID_FILE_ATTRIBUTES) {
        Sleep(10);
    }
}

}  // namespace

Entry::Entry(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo, REFIID kind, std::wstring fullPath)
    : DispatchObject(std::move(typeInfo), kind), fullPath_(std::move(fullPath)) {}

HRESULT Entry::invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                            UINT* badArgument) {
    // Flags are tested as bits rather than compared for equality, because clients may pass
    // DISPATCH_METHOD and DISPATCH_PROPERTYGET together for a property read.
    if (member == pathMember && (flags & DISPATCH_PROPERTYGET)) {
        if (arguments.cArgs != 0) {
            return DISP_E_BADPARAMCOUNT;
        }
        if (result != nullptr) {
            V_VT(result) = VT_BSTR;
            V_BSTR(result) =
                SysAllocStringLen(fullPath_.data(), static_cast<UINT>(fullPath_.size()));
        }
        return S_OK;
    }
    if (member == deleteMember && (flags & DISPATCH_METHOD)) {
        if (arguments.cArgs > 1) {
            return DISP_E_BADPARAMCOUNT;
        }
        bool force = false;
        const HRESULT read = readForce(arguments, badArgument, force);
        // A bad force argument ends the call before anything is touched.
        return FAILED(read) ? read : Delete(force);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Entry::Delete(bool force) {
    // A missing entry is reported as pathNotFound before the sandbox is consulted.
    if (GetFileAttributesW(fullPath_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        logCall(L"Delete", fullPath_, L"fail");
        return pathNotFound;
    }
    const auto sandbox = Sandbox::fromEnvironment();
    // With no sandbox configured, every deletion is refused, as is any path outside the sandbox.
    if (!sandbox || !sandbox->contains(fullPath_)) {
        logCall(L"Delete", fullPath_, L"refused");
        return permissionDenied;
    }
    waitAtTheGate(fullPath_);
    // The same sandbox check is handed to removeTree for the folders it meets.
    const TreeRemoval how{
        .removeReadOnly = force,
        .mayEnter = [&sandbox](const std::wstring& folder) { return sandbox->contains(folder); },
    };
    const bool removed = removeTree(fullPath_, how);
    logCall(L"Delete", fullPath_, removed ? L"ok" : L"fail");
    // Any failure from removeTree, partial or whole, is reported as permission denied.
    return removed ? S_OK : permissionDenied;
}

}  // namespace fso_standin
