#include "type_library.h"

#include "module.h"

namespace fso_standin {

HRESULT LoadTypeInfo(REFGUID dispinterface_id, Microsoft::WRL::ComPtr<ITypeInfo>& type_info) {
    // oleaut32 keeps loaded libraries, so only the first call reads the resource.
    Microsoft::WRL::ComPtr<ITypeLib> library;
    const HRESULT loaded = LoadTypeLibEx(ThisModulePath().c_str(), REGKIND_NONE, &library);
    if (FAILED(loaded)) {
        return loaded;
    }
    return library->GetTypeInfoOfGuid(dispinterface_id, &type_info);
}

}  // namespace fso_standin
