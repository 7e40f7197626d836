/*
 * Implements the file-system object. GetFolder and GetFile each take one string path and check
 * that something of the requested kind exists there. On success they return a new Entry built on
 * that kind's type info and holding the full path. Failures come back as pathNotFound,
 * fileNotFound or a type-library error, and each call appends one line to the call log.
 */
#include "file_system.h"

#include <oleauto.h>

#include "automation_errors.h"
#include "call_log.h"
#include "entry.h"
#include "fso_standin_ids.h"
#include "common/scoped_variant.h"
#include "type_library.h"
#include "windows_path.h"

namespace fso_standin {

FileSystem::FileSystem(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo)
    : DispatchObject(std::move(typeInfo), DIID_StandinFileSystem) {}

HRESULT FileSystem::invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                                 UINT* badArgument) {
    if ((member != getFolderMember && member != getFileMember) || !(flags & DISPATCH_METHOD)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (arguments.cArgs != 1) {
        return DISP_E_BADPARAMCOUNT;
    }
    crumvex::ScopedVariant path;
    // The argument is coerced to VT_BSTR, so a non-string path is either converted or rejected
    // with the coercion's error.
    const HRESULT read = DispGetParam(&arguments, 0, VT_BSTR, &path.value, badArgument);
    if (FAILED(read)) {
        return read;
    }
    Microsoft::WRL::ComPtr<IDispatch> entry;
    // The explicit length makes the view cover the whole BSTR, and a null BSTR gives an empty
    // view.
    const HRESULT found =
        getEntry(member, {V_BSTR(&path.value), SysStringLen(V_BSTR(&path.value))}, entry);
    if (SUCCEEDED(found) && result != nullptr) {
        V_VT(result) = VT_DISPATCH;
        // Detach hands the entry's only reference to the result, so the caller's VariantClear
        // frees it. When no result is asked for, the entry is released on return.
        V_DISPATCH(result) = entry.Detach();
    }
    return found;
}

HRESULT FileSystem::getEntry(DISPID member, std::wstring_view path,
                             Microsoft::WRL::ComPtr<IDispatch>& entry) {
    const bool wantsFolder = member == getFolderMember;
    const wchar_t* const name = wantsFolder ? L"GetFolder" : L"GetFile";
    const IID& kind = wantsFolder ? DIID_StandinFolder : DIID_StandinFile;
    // The log shows the path as the program passed it; the object keeps the full path.
    const auto full = fullPath(path);
    // A path that fullPath cannot resolve is treated like one that does not exist.
    const DWORD attributes = full ? GetFileAttributesW(full->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) != wantsFolder) {
        logCall(name, path, L"fail");
        return wantsFolder ? pathNotFound : fileNotFound;
    }
    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo;
    const HRESULT loaded = loadTypeInfo(kind, typeInfo);
    if (FAILED(loaded)) {
        logCall(name, path, L"fail");
        return loaded;
    }
    entry = makeDispatchObject<Entry>(std::move(typeInfo), kind, *full);
    logCall(name, path, L"ok");
    return S_OK;
}

}  // namespace fso_standin
