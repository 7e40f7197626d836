// This DLL: its handle, its path, and what keeps it loaded (live objects, class factory
// references and LockServer calls).
#pragma once

#include <windows.h>

#include <string>

namespace fso_standin {

HMODULE ThisModule();
void SetThisModule(HMODULE module);
std::wstring ThisModulePath();

void AddModuleUse();
void ReleaseModuleUse();
bool ModuleInUse();

// Counts one use of the module for as long as it lives; every COM object holds one.
class ModuleUse {
  public:
    ModuleUse() { AddModuleUse(); }
    ~ModuleUse() { ReleaseModuleUse(); }
    ModuleUse(const ModuleUse&) = delete;
    ModuleUse& operator=(const ModuleUse&) = delete;
};

}  // namespace fso_standin
