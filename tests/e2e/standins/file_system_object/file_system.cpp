#include "file_system.h"

#include <oleauto.h>

#include "automation_errors.h"
#include "call_log.h"
#include "folder.h"
#include "fso_standin_ids.h"
#include "scoped_variant.h"
#include "type_library.h"
#include "windows_path.h"

namespace fso_standin {

FileSystem::FileSystem(Microsoft::WRL::ComPtr<ITypeInfo> type_info)
    : DispatchObject(std::move(type_info), DIID_StandinFileSystem) {}

HRESULT FileSystem::InvokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                                 UINT* bad_argument) {
    if (member != kGetFolder || !(flags & DISPATCH_METHOD)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (arguments.cArgs != 1) {
        return DISP_E_BADPARAMCOUNT;
    }
    ScopedVariant path;
    const HRESULT read = DispGetParam(&arguments, 0, VT_BSTR, &path.value, bad_argument);
    if (FAILED(read)) {
        return read;
    }
    Microsoft::WRL::ComPtr<IDispatch> folder;
    const HRESULT found =
        GetFolder({V_BSTR(&path.value), SysStringLen(V_BSTR(&path.value))}, folder);
    if (SUCCEEDED(found) && result != nullptr) {
        V_VT(result) = VT_DISPATCH;
        V_DISPATCH(result) = folder.Detach();
    }
    return found;
}

HRESULT FileSystem::GetFolder(std::wstring_view path, Microsoft::WRL::ComPtr<IDispatch>& folder) {
    // The log shows the path as the program passed it; the folder keeps the full path.
    const auto full_path = FullPath(path);
    const DWORD attributes =
        full_path ? GetFileAttributesW(full_path->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        LogCall(L"GetFolder", path, L"fail");
        return kPathNotFound;
    }
    Microsoft::WRL::ComPtr<ITypeInfo> type_info;
    const HRESULT loaded = LoadTypeInfo(DIID_StandinFolder, type_info);
    if (FAILED(loaded)) {
        LogCall(L"GetFolder", path, L"fail");
        return loaded;
    }
    folder = MakeDispatchObject<Folder>(std::move(type_info), *full_path);
    LogCall(L"GetFolder", path, L"ok");
    return S_OK;
}

}  // namespace fso_standin
