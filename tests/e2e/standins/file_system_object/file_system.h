// The file-system object itself, the class that "Scripting.FileSystemObject" creates here.
#pragma once

#include <string_view>

#include "dispatch_object.h"

namespace fso_standin {

class FileSystem final : public DispatchObject {
  public:
    explicit FileSystem(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo);

    // Member id from fso_standin.idl.
    static constexpr DISPID getFolderMember = 1;

  protected:
    HRESULT invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                         UINT* badArgument) override;

  private:
    HRESULT getFolder(std::wstring_view path, Microsoft::WRL::ComPtr<IDispatch>& folder);
};

}  // namespace fso_standin
