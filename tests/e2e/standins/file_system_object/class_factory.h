// The class factory that DllGetClassObject hands out for the stand-in's CLSID.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace fso_standin {

// One static instance serves every client; its references count as uses of the module.
class FileSystemFactory final : public IClassFactory {
  public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID interfaceId,
                                             void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};

FileSystemFactory& theFileSystemFactory();

}  // namespace fso_standin
