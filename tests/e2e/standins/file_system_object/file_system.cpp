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

FileSystem::FileSystem(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo)
    : DispatchObject(std::move(typeInfo), DIID_StandinFileSystem) {}

HRESULT FileSystem::invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                                 UINT* badArgument) {
    if (member != getFolderMember || !(flags & DISPATCH_METHOD)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (arguments.cArgs != 1) {
        return DISP_E_BADPARAMCOUNT;
    }
    ScopedVariant path;
    const HRESULT read = DispGetParam(&arguments, 0, VT_BSTR, &path.value, badArgument);
    if (FAILED(read)) {
        return read;
    }
    Microsoft::WRL::ComPtr<IDispatch> folder;
    const HRESULT found =
        getFolder({V_BSTR(&path.value), SysStringLen(V_BSTR(&path.value))}, folder);
    if (SUCCEEDED(found) && result != nullptr) {
        V_VT(result) = VT_DISPATCH;
        V_DISPATCH(result) = folder.Detach();
    }
    return found;
}

HRESULT FileSystem::getFolder(std::wstring_view path, Microsoft::WRL::ComPtr<IDispatch>& folder) {
    // The log shows the path as the program passed it; the folder keeps the full path.
    const auto full = fullPath(path);
    const DWORD attributes = full ? GetFileAttributesW(full->c_str()) : INVALID_FILE_ATTRIBUTES;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        logCall(L"GetFolder", path, L"fail");
        return pathNotFound;
    }
    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo;
    const HRESULT loaded = loadTypeInfo(DIID_StandinFolder, typeInfo);
    if (FAILED(loaded)) {
        logCall(L"GetFolder", path, L"fail");
        return loaded;
    }
    folder = makeDispatchObject<Folder>(std::move(typeInfo), *full);
    logCall(L"GetFolder", path, L"ok");
    return S_OK;
}

}  // namespace fso_standin
