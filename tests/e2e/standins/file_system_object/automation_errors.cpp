#include "automation_errors.h"

namespace fso_standin {

const wchar_t* DescribeAutomationError(HRESULT error) {
    switch (error) {
        case kPathNotFound:
            return L"Path not found";
        case kPermissionDenied:
            return L"Permission denied";
        default:
            return nullptr;
    }
}

}  // namespace fso_standin
