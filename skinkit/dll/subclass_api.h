#pragma once
// The window-subclass functions of the common controls library, found by their ordinals.
// Without a manifest asking for version 6, the platform's library exports them by ordinal only,
// so an import by name would keep skin.dll from loading at all.

#include <windows.h>
#include <commctrl.h>

namespace crumvex::skin {

struct SubclassApi {
    decltype(&::SetWindowSubclass) set = nullptr;
    decltype(&::RemoveWindowSubclass) remove = nullptr;
    decltype(&::DefSubclassProc) next = nullptr;
};

// Filled by loadSubclassApi before any window is subclassed.
extern SubclassApi subclassApi;

// Finds the three functions; false when the library or one of them is missing.
bool loadSubclassApi();

inline BOOL setWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    return subclassApi.set(window, procedure, id, data);
}
inline BOOL removeWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
    return subclassApi.remove(window, procedure, id);
}
inline LRESULT defSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return subclassApi.next(window, message, wParam, lParam);
}

}  // namespace crumvex::skin
