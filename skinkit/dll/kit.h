#pragma once
// The kit as a whole: the active skin, the hook that finds new windows, and the windows it
// has subclassed, so that it can let go of all of them when it is unloaded.

#include <windows.h>

#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "skinkit/dll/palette.h"
#include "skinkit/dll/skinned_window.h"
#include "common/win32_handles.h"

namespace crumvex::skin {

enum class AttachResult : int {
    skinned = 0,
    noFileName = 1,
    unusableFile = 2,  // missing, unreadable, truncated or malformed
    otherThread = 3,   // the kit already serves another thread
    noHook = 4,
};

class Kit {
  public:
    explicit Kit(HMODULE module) : module_(module) {}
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

    AttachResult attach(const wchar_t* skinFileName);
    // Unhooks and removes every subclass; the windows go back to their standard look.
    void releaseAllWindows();

    bool hasSkin() const { return palette_.has_value(); }
    const Palette& palette() const { return *palette_; }
    // The nearest window at or above `window` that owns a background, if the kit skins one.
    SkinnedWindow* backgroundOwnerOf(HWND window);
    // The kit's record of a window it stands in front of, if it does.
    SkinnedWindow* stateOf(HWND window);
    // The window is going, or is not one the kit skins after all.
    void forget(HWND window);

  private:
    void skinThreadWindows();
    // A window being made is taken in before its first message; its role shows later.
    void skin(HWND window, bool beingMade);
    static LRESULT CALLBACK onCbt(int code, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK onTopLevel(HWND window, LPARAM kit);
    static BOOL CALLBACK onChild(HWND window, LPARAM kit);

    HMODULE module_;
    DWORD threadId_ = 0;
    std::optional<Palette> palette_;
    UniqueHook hook_;
    std::map<HWND, std::unique_ptr<SkinnedWindow>> windows_;
};

// The kit of this process while skin.dll is loaded and a skin is attached, else null.
Kit* activeKit();
Kit& kitFor(HMODULE module);
// FreeLibrary: let go of every window, then of the kit.
void unloadKit();
// Process exit: nothing more will be drawn, so nothing is given back.
void abandonKit();

// What the kit does when its own code fails where the platform called it: an error box that
// names skin.dll, and the end of the process with exit code -1, as the program's fatal errors.
[[noreturn]] void failFatally(const char* what);

// Runs the kit's work where the platform called in (a hook, an enumeration, a window procedure,
// an export): no exception goes back through the platform; one fails fatally.
template <class Work>
auto guarded(Work&& work) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (const std::exception& error) {
        failFatally(error.what());
    } catch (...) {
        failFatally("unknown exception");
    }
}

}  // namespace crumvex::skin
