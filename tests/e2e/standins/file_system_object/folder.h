// The folder object that GetFolder returns: read-only "Path" and "Delete([force])".
#pragma once

#include <string>

#include "dispatch_object.h"

namespace fso_standin {

class Folder final : public DispatchObject {
  public:
    // `full_path` is the folder's full, normalised path.
    Folder(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo, std::wstring fullPath);

    // Member ids from fso_standin.idl.
    static constexpr DISPID pathMember = 0;
    static constexpr DISPID deleteMember = 1;

  protected:
    HRESULT invokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                         UINT* badArgument) override;

  private:
    HRESULT Delete(bool force);

    std::wstring fullPath_;
};

}  // namespace fso_standin
