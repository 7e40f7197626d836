// The errors the stand-in reports, with the codes the scripting runtime uses for them, so that the
// program meets the same HRESULTs as on Windows.
#pragma once

#include <windows.h>

namespace fso_standin {

inline constexpr HRESULT pathNotFound = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 76);
inline constexpr HRESULT fileNotFound = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 53);
inline constexpr HRESULT permissionDenied = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, 70);

// Text for EXCEPINFO; null for codes that are not the stand-in's own.
const wchar_t* describeAutomationError(HRESULT error);

}  // namespace fso_standin
