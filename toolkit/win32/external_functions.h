#pragma once
// External functions: platform or outside library functions bound by library and export name
// at their first call, held until the shutdown.

#include <windows.h>

#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/text.h"
#include "common/win32_handles.h"

namespace crumvex::win32 {

// Any thread may bind and call: the bindings are kept under a lock.
class ExternalFunctions {
  public:
    // Where a library comes from: a platform library from the system folder only, the
    // program's own from one file in the run directory only.
    enum class Origin { system, own };

    // A function of a platform library, loaded from the system folder only, so that a library
    // of the same name beside the program is never run; bound at the first call. Nothing when
    // the library or its export cannot be found; a library loaded for a failed binding is
    // released again.
    std::optional<FARPROC> system(std::string_view library, std::string_view exportName);

    // A function of the program's own library at the full path `library`, loaded only when the
    // file holds exactly `image`; the file is held against changes while it is checked and
    // loaded. Bound at the first call.
    std::optional<FARPROC> own(const Path& library, ByteView image, std::string_view exportName);

    // Unloads every library, last bound first.
    void releaseAll();

  private:
    struct Binding {
        Origin origin = Origin::system;
        Path library;  // a platform library's name in ASCII, or the own library's full path
        Text exportName;
        FARPROC address = nullptr;
        UniqueModule module;
    };
    // The address of a function bound before, if it was.
    std::optional<FARPROC> bound(Origin origin, const Path& library,
                                 std::string_view exportName) const;
    std::optional<FARPROC> keep(Binding binding);

    std::mutex lock_;
    std::vector<Binding> bindings_;
};

// The text of the fatal error box for a binding that failed.
UnicodeText externalBindingFailure(const Path& library, std::string_view exportName);

}  // namespace crumvex::win32
