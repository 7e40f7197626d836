/*
 * Keeps the DLL's handle, set once from DllMain, and a use count shared by objects, factory
 * references and server locks, which DllCanUnloadNow reads.
 */
#include "module.h"

#include <atomic>

namespace fso_standin {
namespace {

HMODULE moduleHandle = nullptr;
std::atomic<long> moduleUses{0};

}  // namespace

HMODULE thisModule() {
    return moduleHandle;
}
void setThisModule(HMODULE module) {
    moduleHandle = module;
}

std::wstring thisModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(moduleHandle, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            // Zero means failure, and an empty path is returned.
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // Doubles the buffer on truncation, because GetModuleFileNameW then returns the buffer
        // size, not the size needed.
        path.resize(path.size() * 2);
    }
}

void addModuleUse() {
    ++moduleUses;
}
void releaseModuleUse() {
    --moduleUses;
}
bool moduleInUse() {
    // The counter is atomic, so adds and releases from different threads keep it exact.
    return moduleUses.load() != 0;
}

}  // namespace fso_standin
