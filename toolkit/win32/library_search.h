#pragma once
// Where libraries are loaded from: the system folder, never the run directory (a Downloads
// folder, say) or the current one. Windows 7 SP1 knows the loader's search flags only with its
// loader update, so they are bound at run time, and a full path in the system folder stands in
// for them where they are missing.

#include <windows.h>

namespace crumvex::win32 {

// Before anything else is loaded: the default search takes the system folder only, or, where
// the platform cannot be told so, no longer looks in the current directory.
void restrictLibrarySearch();

// Loads a platform library ("wininet.dll") from the system folder only; null when it is not
// there.
HMODULE loadSystemLibrary(const char* name);

}  // namespace crumvex::win32
