// The folder object that GetFolder returns and the file object that GetFile returns: read-only
// "Path" and "Delete([force])".
#pragma once

#include <string>

#include "dispatch_object.h"

namespace fso_standin {

class Entry final : public DispatchObject {
  public:
    // `fullPath` is the entry's full, normalised path; `kind` the dispinterface of a folder or
    // of a file.
    Entry(Microsoft::WRL::ComPtr<ITypeInfo> typeInfo, REFIID kind, std::wstring fullPath);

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
