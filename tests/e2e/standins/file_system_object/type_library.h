// Type information from the type library embedded in this DLL.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

namespace fso_standin {

// The type information of one dispinterface of fso_standin.idl.
HRESULT loadTypeInfo(REFGUID dispinterfaceId, Microsoft::WRL::ComPtr<ITypeInfo>& typeInfo);

}  // namespace fso_standin
