// The errors the stand-in reports, with the codes the scripting runtime uses for them, so that the
// program meets the same HRESULTs as on Windows.
#pragma once

#include <windows.h>

namespace fso_standin {

inline constexpr HRESULT kPathNotFound = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 76);
inline constexpr HRESULT kPermissionDenied = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 70);

// Text for EXCEPINFO; null for codes that are not the stand-in's own.
const wchar_t* DescribeAutomationError(HRESULT error);

}  // namespace fso_standin
