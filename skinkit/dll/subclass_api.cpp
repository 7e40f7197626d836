#include "skinkit/dll/subclass_api.h"

namespace crumvex::skin {

SubclassApi subclassApi;

bool loadSubclassApi() {
    if (subclassApi.set) {
        return true;
    }
    // Loaded for good: the functions are used as long as skin.dll is.
    const HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (!library) {
        return false;
    }
    constexpr WORD setOrdinal = 410;
    constexpr WORD removeOrdinal = 412;
    constexpr WORD nextOrdinal = 413;
    // Through the generic function pointer type, which converts to any other.
    const auto find = [library](WORD ordinal) {
        return reinterpret_cast<void (*)()>(GetProcAddress(library, MAKEINTRESOURCEA(ordinal)));
    };
    SubclassApi found;
    found.set = reinterpret_cast<decltype(found.set)>(find(setOrdinal));
    found.remove = reinterpret_cast<decltype(found.remove)>(find(removeOrdinal));
    found.next = reinterpret_cast<decltype(found.next)>(find(nextOrdinal));
    if (!found.set || !found.remove || !found.next) {
        return false;
    }
    subclassApi = found;
    return true;
}

}  // namespace crumvex::skin
