#pragma once
// The name a screen reader announces for a control. The platform names an edit box after the
// nearest label before it among its siblings and a button after its text: for three path boxes
// in one group with three buttons all called "打开", that names them wrong or alike. A control
// whose form gives it a name answers the platform's request for its accessible object with the
// standard object under that name; everything else about it stays the platform's.

#include <windows.h>

#include <optional>

#include "toolkit/text.h"
#include "toolkit/win32/external_functions.h"

namespace crumvex::win32 {

// The answer to WM_GETOBJECT for a control named `name`: its client object under that name.
// Nothing when the control has no name of its own, the request is for another object, or the
// platform's accessibility library is missing: the platform then answers as usual.
std::optional<LRESULT> namedAccessibleObject(ExternalFunctions& externals, HWND control,
                                             const Text& name, WPARAM wParam, LPARAM lParam);

}  // namespace crumvex::win32
