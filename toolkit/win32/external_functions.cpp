#include "toolkit/win32/external_functions.h"

namespace crumvex::win32 {

namespace {

UniqueModule loadLibrary(const Text& library, const Text& runDirectory) {
    if (library.find(':') == Text::npos) {
        if (HMODULE module = LoadLibraryA((runDirectory + "\\" + library).c_str())) {
            return UniqueModule{module};
        }
    }
    return UniqueModule{LoadLibraryA(library.c_str())};
}

}  // namespace

std::optional<FARPROC> ExternalFunctions::bound(std::string_view library,
                                                std::string_view exportName) const {
    for (const Binding& binding : bindings_) {
        if (binding.library == library && binding.exportName == exportName) {
            return binding.address;
        }
    }
    return std::nullopt;
}

std::optional<FARPROC> ExternalFunctions::bind(std::string_view library,
                                               std::string_view exportName,
                                               const Text& runDirectory) {
    Binding binding{Text{library}, Text{exportName}, nullptr, nullptr};
    binding.module = loadLibrary(binding.library, runDirectory);
    if (!binding.module) {
        return std::nullopt;
    }
    binding.address = GetProcAddress(binding.module.get(), binding.exportName.c_str());
    if (!binding.address) {
        return std::nullopt;  // the library is released with the binding
    }
    bindings_.push_back(std::move(binding));
    return bindings_.back().address;
}

void ExternalFunctions::releaseAll() {
    while (!bindings_.empty()) {
        bindings_.pop_back();
    }
}

Text externalBindingFailure(std::string_view library, std::string_view exportName) {
    return "无法调用外部函数：动态链接库\"" + Text{library} + "\"无法加载，或其中没有函数\"" +
           Text{exportName} + "\"。";
}

}  // namespace crumvex::win32

#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

ExternalAddress Win32Toolkit::externalFunction(std::string_view library,
                                               std::string_view exportName) {
    // Every cleaning cycle calls two of them: only the first call looks for the library.
    auto address = externals_.bound(library, exportName);
    if (!address) {
        address = externals_.bind(library, exportName, runDirectory());
    }
    if (!address) {
        fatalError(externalBindingFailure(library, exportName));
    }
    return reinterpret_cast<ExternalAddress>(*address);
}

}  // namespace crumvex::win32
