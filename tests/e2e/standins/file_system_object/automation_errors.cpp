#include "automation_errors.h"

namespace fso_standin {

const wchar_t* describeAutomationError(HRESULT error) {
    switch (error) {
        case pathNotFound:
            return L"Path not found";
        case fileNotFound:
            return L"File not found";
        case permissionDenied:
            return L"Permission denied";
        default:
            return nullptr;
    }
}

}  // namespace fso_standin
