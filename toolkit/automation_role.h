#pragma once
// The automation role of the toolkit: automation objects made and called by name, and functions
// of the platform's libraries and of the program's own. None of it touches a window: the worker
// may use it.

#include <string_view>
#include <vector>

#include "toolkit/automation_object.h"
#include "toolkit/text.h"

namespace crumvex {

// The flag of the platform's recycle-bin call that empties it without asking.
namespace RecycleBinFlag {
inline constexpr unsigned noConfirmation = 0x1;
}  // namespace RecycleBinFlag

// An external function's address as the toolkit hands it out; bindExternal gives it its type.
using ExternalAddress = void (*)();

class Automation {
  public:
    virtual ~Automation() = default;

    // --- Automation objects ----------------------------------------------------------------
    // Creates an object from a ProgID (or a "{" class id); on success the variable holds it.
    virtual bool createObject(AutomationObject& variable, const Text& progId) = 0;
    // Calls a member bound by name with text arguments, each handed over as it is written; the
    // result as an object, empty on any failure.
    virtual AutomationObject callForObject(const AutomationObject& object, const Text& member,
                                           const std::vector<UnicodeText>& textArguments) = 0;
    // Calls a member bound by name and discards the result; failures are silent.
    virtual void callMember(const AutomationObject& object, const Text& member) = 0;

    // --- External functions ----------------------------------------------------------------
    // Binds a function of a platform library at the first call, the library taken from the
    // system folder only, and holds both until shutdown; a missing library or export is a fatal
    // error.
    virtual ExternalAddress externalFunction(std::string_view library,
                                             std::string_view exportName) = 0;
    // The same for the program's own library, the file at the full path `library`: it is
    // loaded only when it holds exactly `image`, and cannot change while it is checked and
    // loaded. Another file, or none, is the fatal error of a missing library.
    virtual ExternalAddress ownLibraryFunction(const Path& library, ByteView image,
                                               std::string_view exportName) = 0;
};

// An external function with its type.
template <class Signature>
Signature* bindExternal(Automation& automation, std::string_view library,
                        std::string_view exportName) {
    return reinterpret_cast<Signature*>(automation.externalFunction(library, exportName));
}
template <class Signature>
Signature* bindOwnLibrary(Automation& automation, const Path& library, ByteView image,
                          std::string_view exportName) {
    return reinterpret_cast<Signature*>(automation.ownLibraryFunction(library, image, exportName));
}

}  // namespace crumvex
