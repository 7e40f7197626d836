#include "type_library.h"

#include "module.h"

namespace fso_standin {

HRESULT loadTypeInfo(REFGUID dispinterfaceId, Microsoft::WRL::ComPtr<ITypeInfo>& typeInfo) {
    // oleaut32 keeps loaded libraries, so only the first call reads the resource.
    Microsoft::WRL::ComPtr<ITypeLib> library;
    const HRESULT loaded = LoadTypeLibEx(thisModulePath().c_str(), REGKIND_NONE, &library);
    if (FAILED(loaded)) {
        return loaded;
    }
    return library->GetTypeInfoOfGuid(dispinterfaceId, &typeInfo);
}

}  // namespace fso_standin
