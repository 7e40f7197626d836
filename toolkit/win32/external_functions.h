#pragma once
// External functions: platform or outside library functions bound by library and export name
// at their first call, held until the shutdown.

#include <windows.h>

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/text.h"
#include "toolkit/win32/handles.h"

namespace crumvex::win32 {

class ExternalFunctions {
  public:
    // The address of a function bound before, if it was.
    std::optional<FARPROC> bound(std::string_view library, std::string_view exportName) const;

    // Binds the function: the library is looked for in the run directory first (unless its
    // name has a drive colon), then by the platform's standard search. Nothing when the library
    // or its export cannot be found; a library loaded for a failed binding is released again.
    std::optional<FARPROC> bind(std::string_view library, std::string_view exportName,
                                const Text& runDirectory);

    // Unloads every library, last bound first.
    void releaseAll();

  private:
    struct Binding {
        Text library;
        Text exportName;
        FARPROC address = nullptr;
        UniqueModule module;
    };
    std::vector<Binding> bindings_;
};

// The text of the fatal error box for a binding that failed.
Text externalBindingFailure(std::string_view library, std::string_view exportName);

}  // namespace crumvex::win32
