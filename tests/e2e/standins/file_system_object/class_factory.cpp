#include "class_factory.h"

#include "file_system.h"
#include "fso_standin_ids.h"
#include "module.h"
#include "type_library.h"

namespace fso_standin {

HRESULT FileSystemFactory::QueryInterface(REFIID interfaceId, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (interfaceId == IID_IUnknown || interfaceId == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The factory is never freed, so the counts it returns only have to look plausible.
ULONG FileSystemFactory::AddRef() {
    addModuleUse();
    return 2;
}

ULONG FileSystemFactory::Release() {
    releaseModuleUse();
    return 1;
}

HRESULT FileSystemFactory::CreateInstance(IUnknown* outer, REFIID interfaceId, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    // Aggregation is refused because QueryInterface on the objects never delegates to an outer
    // unknown.
    if (outer != nullptr) {
        return CLASS_E_NOAGGREGATION;
    }
    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo;
    const HRESULT loaded = loadTypeInfo(DIID_StandinFileSystem, typeInfo);
    if (FAILED(loaded)) {
        return loaded;
    }
    // The temporary ComPtr from makeDispatchObject holds the first reference, and QueryInterface
    // adds the caller's. When the temporary is released at the end of the statement, the caller is
    // left as sole owner. If the interface is refused, that release frees the object.
    return makeDispatchObject<FileSystem>(std::move(typeInfo))->QueryInterface(interfaceId, object);
}

HRESULT FileSystemFactory::LockServer(BOOL lock) {
    if (lock) {
        addModuleUse();
    } else {
        releaseModuleUse();
    }
    return S_OK;
}

FileSystemFactory& theFileSystemFactory() {
    // Built on first use and never destroyed before the process ends, which is why AddRef and
    // Release can return fixed counts.
    static FileSystemFactory factory;
    return factory;
}

}  // namespace fso_standin
