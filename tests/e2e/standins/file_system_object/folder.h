// The folder object that GetFolder returns: read-only "Path" and "Delete([force])".
#pragma once

#include <string>

#include "dispatch_object.h"

namespace fso_standin {

class Folder final : public DispatchObject {
  public:
    // `full_path` is the folder's full, normalised path.
    Folder(Microsoft::WRL::ComPtr<ITypeInfo> type_info, std::wstring full_path);

    // Member ids from fso_standin.idl.
    static constexpr DISPID kPath = 0;
    static constexpr DISPID kDelete = 1;

  protected:
    HRESULT InvokeMember(DISPID member, WORD flags, DISPPARAMS& arguments, VARIANT* result,
                         UINT* bad_argument) override;

  private:
    HRESULT Delete(bool force);

    std::wstring full_path_;
};

}  // namespace fso_standin
