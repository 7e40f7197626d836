/*
 * Implements a folder object on the fixed folder dispinterface. Path returns the stored full path.
 * Delete, optionally forcing removal of read-only items, removes the folder with RemoveTree only
 * when the sandbox named by the environment contains it, and logs each outcome. No gate wait
 * happens before the removal.
 */
#include "folder.h"

#include <oleauto.h>

#include "automation_errors.h"
#include "call_log.h"
#include "fso_standin_ids.h"
#include "sandbox.h"
#include "scoped_variant.h"
#include "tree_removal.h"

namespace fso_standin {
namespace {

// Delete's optional "force": absent, or marked missing the way automation clients mark an
// omitted optional argument, it is false.
HRESULT ReadForce(DISPPARAMS& arguments, UINT* bad_argument, bool& force) {
    force = false;
    if (arguments.cArgs == 0) {
        return S_OK;
    }
    // With at most one argument, rgvarg[0] holds the force flag.
    const VARIANT& given = arguments.rgvarg[0];
    if (V_VT(&given) == VT_ERROR && V_ERROR(&given) == DISP_E_PARAMNOTFOUND) {
        return S_OK;
    }
    ScopedVariant flag;
    // The argument is coerced to VT_BOOL. A value that cannot be coerced makes the whole call fail
    // with the coercion's error.
    const HRESULT read = DispGetParam(&arguments, 0, VT_BOOL, &flag.value, bad_argument);
    force = SUCCEEDED(read) && V_BOOL(&flag.value) != VARIANT_FALSE;
    return read;
}

}  // namespace

Folder::Folder(Microsoft::WRL::ComPtr<ITypeInfo> type_info, std::wstring full_path)
    : DispatchObject(std::move(type_info), DIID_StandinFolder), full_path_(std::move(full_path)) {}

HRESULT Folder::InvokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                             UINT* bad_argument) {
    // Bits are tested because a property read may arrive with DISPATCH_METHOD set as well.
    if (member == kPath && (flags & DISPATCH_PROPERTYGET)) {
        if (arguments.cArgs != 0) {
            return DISP_E_BADPARAMCOUNT;
        }
        // A caller that passes no result still gets S_OK, and no string is allocated.
        if (result != nullptr) {
            V_VT(result) = VT_BSTR;
            V_BSTR(result) =
                SysAllocStringLen(full_path_.data(), static_cast<UINT>(full_path_.size()));
        }
        return S_OK;
    }
    if (member == kDelete && (flags & DISPATCH_METHOD)) {
        if (arguments.cArgs > 1) {
            return DISP_E_BADPARAMCOUNT;
        }
        bool force = false;
        const HRESULT read = ReadForce(arguments, bad_argument, force);
        // A bad force argument stops the call before any deletion.
        return FAILED(read) ? read : Delete(force);
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT Folder::Delete(bool force) {
    // A path that is already gone fails as kPathNotFound without checking the sandbox.
    if (GetFileAttributesW(full_path_.c_str()) == INVALID_FILE_ATTRIBUTES) {
        LogCall(L"Delete", full_path_, L"fail");
        return kPathNotFound;
    }
    const auto sandbox = Sandbox::FromEnvironment();
    // An unset sandbox and a path outside it both end as kPermissionDenied.
    if (!sandbox || !sandbox->Contains(full_path_)) {
        LogCall(L"Delete", full_path_, L"refused");
        return kPermissionDenied;
    }
    // The sandbox check goes along to RemoveTree, which receives it as may_enter.
    const TreeRemoval how{
        .remove_read_only = force,
        .may_enter = [&sandbox](const std::wstring& folder) { return sandbox->Contains(folder); },
    };
    const bool removed = RemoveTree(full_path_, how);
    LogCall(L"Delete", full_path_, removed ? L"ok" : L"fail");
    // Any removal failure is reported to the client as permission denied.
    return removed ? S_OK : kPermissionDenied;
}

}  // namespace fso_standin
