#pragma once
// The window toolkit: the one implementation through which the program reaches windows,
// controls and the platform. It plays four roles, each an interface of its own that a handler
// takes alone when it needs no other: the windows (windows_role.h), the files and the registry
// (files_and_registry_role.h), the web (web_role.h) and automation with the external functions
// (automation_role.h). crumvex.exe runs on its Win32 implementation; the unit tests run the same
// handlers against a recording stand-in made of one recording stand-in for each role.

#include "toolkit/automation_role.h"
#include "toolkit/files_and_registry_role.h"
#include "toolkit/web_role.h"
#include "toolkit/windows_role.h"

namespace crumvex {

// The roles are inherited virtually, so that a stand-in can be put together from stand-ins of
// each role and still be one toolkit.
class Toolkit : public virtual Windows,
                public virtual FilesAndRegistry,
                public virtual Web,
                public virtual Automation {};

}  // namespace crumvex
