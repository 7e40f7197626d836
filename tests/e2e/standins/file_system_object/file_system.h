// The file-system object itself, the class that "Scripting.FileSystemObject" creates here.
#pragma once

#include <string_view>

#include "dispatch_object.h"

namespace fso_standin {

class FileSystem final : public DispatchObject {
  public:
    explicit FileSystem(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo);

    // Member ids from fso_standin.idl.
    static constexpr DISPID getFolderMember = 1;
    static constexpr DISPID getFileMember = 2;

  protected:
    HRESULT invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                         UINT* badArgument) override;

  private:
    // The folder or file at the path, as an object of the member's kind.
    HRESULT getEntry(DISPID member, std::wstring_view path,
                     Microsoft::WRL::ComPtr<IDispatch>& entry);
};

}  // namespace fso_standin
