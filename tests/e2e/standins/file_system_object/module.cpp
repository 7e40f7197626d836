#include "module.h"

#include <atomic>

namespace fso_standin {
namespace {

HMODULE this_module = nullptr;
std::atomic<long> module_uses{0};

}  // namespace

HMODULE ThisModule() {
    return this_module;
}
void SetThisModule(HMODULE module) {
    this_module = module;
}

std::wstring ThisModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(this_module, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

void AddModuleUse() {
    ++module_uses;
}
void ReleaseModuleUse() {
    --module_uses;
}
bool ModuleInUse() {
    return module_uses.load() != 0;
}

}  // namespace fso_standin
