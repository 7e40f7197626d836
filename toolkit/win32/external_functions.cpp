/*
 * Binds functions of platform libraries and of the program's own library by library and export
 * name, and keeps each binding so that a later call with the same origin, library and export skips
 * the loading. system and own take the lock and look in the bindings through bound. On a miss,
 * each builds a Binding whose module it loads its own way. keep then resolves the export and
 * stores the binding only when both the load and the lookup succeed. The toolkit's wrappers turn a
 * failed binding into a fatal error, and releaseAll drops the bindings in reverse order.
 */
#include "toolkit/win32/external_functions.h"

#include "toolkit/win32/files.h"
#include "toolkit/win32/library_search.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/win32_toolkit.h"

namespace crumvex::win32 {

namespace {

// Platform libraries and exports are named in ASCII.
Path asciiPath(std::string_view name) {
    // Each byte becomes one character of the path, which holds only for ASCII names.
    return Path(name.begin(), name.end());
}

}  // namespace

std::optional<FARPROC> ExternalFunctions::bound(Origin origin, const Path& library,
                                                std::string_view exportName) const {
    // A linear search in which a binding matches only when origin, library and export all match,
    // so the same name under the system and own origins is kept apart.
    for (const Binding& binding : bindings_) {
        if (binding.origin == origin && binding.library == library &&
            binding.exportName == exportName) {
            return binding.address;
        }
    }
    return std::nullopt;
}

std::optional<FARPROC> ExternalFunctions::system(std::string_view library,
                                                 std::string_view exportName) {
    const std::scoped_lock locked(lock_);
    // Every cleaning cycle calls two of them: only the first call looks for the library.
    if (const auto address = bound(Origin::system, asciiPath(library), exportName)) {
        return address;
    }
    // The address stays null until keep resolves it.
    Binding binding{Origin::system, asciiPath(library), Text{exportName}, nullptr, {}};
    binding.module.reset(loadSystemLibrary(Text{library}.c_str()));
    return keep(std::move(binding));
}

std::optional<FARPROC> ExternalFunctions::own(const Path& library, ByteView image,
                                              std::string_view exportName) {
    const std::scoped_lock locked(lock_);
    if (const auto address = bound(Origin::own, library, exportName)) {
        return address;
    }
    Binding binding{Origin::own, library, Text{exportName}, nullptr, {}};
    // Others may read the file while it is held, but neither change, replace nor delete it.
    const UniqueFile held{CreateFileW(wideChars(library), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    // A missing file, or one whose size or bytes differ from image, gives nothing before any load.
    // The handle stays open past LoadLibraryExW with read sharing only, so the checked file cannot
    // change before it is loaded.
    if (!held || !holdsExactly(held.get(), image)) {
        return std::nullopt;
    }
    // The library is loaded by the same full path that was just checked.
    binding.module.reset(LoadLibraryExW(wideChars(library), nullptr, 0));
    return keep(std::move(binding));
}

std::optional<FARPROC> ExternalFunctions::keep(Binding binding) {
    // A failed load leaves the module empty, and the binding is dropped without being stored.
    if (!binding.module) {
        return std::nullopt;
    }
    binding.address = GetProcAddress(binding.module.get(), binding.exportName.c_str());
    if (!binding.address) {
        return std::nullopt;  // the library is released with the binding
    }
    bindings_.push_back(std::move(binding));
    // The address is read back from the stored binding, since the local one was moved from.
    return bindings_.back().address;
}

void ExternalFunctions::releaseAll() {
    const std::scoped_lock locked(lock_);
    // Popping from the end releases the last bound library first; each module is released as its
    // binding is destroyed.
    while (!bindings_.empty()) {
        bindings_.pop_back();
    }
}

UnicodeText externalBindingFailure(const Path& library, std::string_view exportName) {
    return unicodeText("无法调用外部函数：动态链接库\"") + library +
           unicodeText("\"无法加载，或其中没有函数\"" + Text{exportName} + "\"。");
}

ExternalAddress Win32Toolkit::externalFunction(std::string_view library,
                                               std::string_view exportName) {
    const auto address = externals_.system(library, exportName);
    if (!address) {
        fatalError(externalBindingFailure(asciiPath(library), exportName));
    }
    return reinterpret_cast<ExternalAddress>(*address);
}

ExternalAddress Win32Toolkit::ownLibraryFunction(const Path& library, ByteView image,
                                                 std::string_view exportName) {
    const auto address = externals_.own(library, image, exportName);
    if (!address) {
        fatalError(externalBindingFailure(library, exportName));
    }
    return reinterpret_cast<ExternalAddress>(*address);
}

}  // namespace crumvex::win32
