// This DLL: its handle, its path, and what keeps it loaded (live objects, class factory
// references and LockServer calls).
#pragma once

#include <windows.h>

#include <string>

namespace fso_standin {

HMODULE thisModule();
void setThisModule(HMODULE module);
std::wstring thisModulePath();

void addModuleUse();
void releaseModuleUse();
bool moduleInUse();

// Counts one use of the module for as long as it lives; every COM object holds one.
class ModuleUse {
  public:
    ModuleUse() { addModuleUse(); }
    ~ModuleUse() { releaseModuleUse(); }
    ModuleUse(const ModuleUse&) = delete;
    ModuleUse& operator=(const ModuleUse&) = delete;
};

}  // namespace fso_standin
