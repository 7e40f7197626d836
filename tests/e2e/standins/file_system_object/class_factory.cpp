#include "class_factory.h"

#include "file_system.h"
#include "fso_standin_ids.h"
#include "module.h"
#include "type_library.h"

namespace fso_standin {

HRESULT FileSystemFactory::QueryInterface(REFIID interface_id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (interface_id == IID_IUnknown || interface_id == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The factory is never freed, so the counts it returns only have to look plausible.
ULONG FileSystemFactory::AddRef() {
    AddModuleUse();
    return 2;
}

ULONG FileSystemFactory::Release() {
    ReleaseModuleUse();
    return 1;
}

HRESULT FileSystemFactory::CreateInstance(IUnknown* outer, REFIID interface_id, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    Microsoft::WRL::ComPtr<ITypeInfo> type_info;
    const HRESULT loaded = LoadTypeInfo(DIID_StandinFileSystem, type_info);
    if (FAILED(loaded)) {
        return loaded;
    }
    return MakeDispatchObject<FileSystem>(std::move(type_info))
        ->QueryInterface(interface_id, object);
}

HRESULT FileSystemFactory::LockServer(BOOL lock) {
    if (lock) {
        AddModuleUse();
    } else {
        ReleaseModuleUse();
    }
    return S_OK;
}

FileSystemFactory& TheFileSystemFactory() {
    static FileSystemFactory factory;
    return factory;
}

}  // namespace fso_standin
