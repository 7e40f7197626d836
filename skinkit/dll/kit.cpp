/*
 * Keeps the one Kit of the process and runs its life. attach loads a skin, installs a CBT hook on
 * the calling thread so new windows are subclassed as they are made, and takes in the thread's
 * existing windows; releaseAllWindows undoes all of it. Windows live in a map from HWND to
 * SkinnedWindow. skin() adds a window only when standInFront succeeds, and forget removes it. Work
 * called from the platform runs through guarded, so a C++ exception ends the process through
 * failFatally instead of passing back through the platform.
 */
#include "skinkit/dll/kit.h"

#include "skinkit/dll/skin_loader.h"
#include "skinkit/dll/subclass_proc.h"

namespace crumvex::skin {
namespace {

// Made by kitFor on first use. unloadKit destroys it; abandonKit lets go of it without destroying
// it.
std::unique_ptr<Kit> theKit;

void redrawThreadWindows() {
    // Repaints every top-level window of the thread, with its frame and all its children, so the
    // new skin shows at once.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            RedrawWindow(window, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            return TRUE;
        },
        0);
}

}  // namespace

Kit::~Kit() {
    releaseAllWindows();
}

AttachResult Kit::attach(const wchar_t* skinFileName) {
    // The kit serves one thread only. threadId_ is set when the hook is first installed and
    // cleared by releaseAllWindows.
    if (threadId_ != 0 && threadId_ != GetCurrentThreadId()) {
        return AttachResult::otherThread;
    }
    if (!skinFileName || !*skinFileName) {
        return AttachResult::noFileName;
    }
    // A skin that fails to load leaves the kit as it was, including any earlier palette.
    auto skin = loadSkinFile(skinFileName);
    if (!skin) {
        return AttachResult::unusableFile;
    }
    // The hook is installed only once; a later attach only swaps the palette.
    if (!hook_) {
        hook_.reset(SetWindowsHookExW(WH_CBT, onCbt, module_, GetCurrentThreadId()));
        if (!hook_) {
            return AttachResult::noHook;
        }
        threadId_ = GetCurrentThreadId();
    }
    // The new palette replaces the old one. The background brushes were built for the old skin, so
    // they are reset and get built again with the new one.
    palette_.emplace(std::move(*skin));
    for (auto& [window, state] : windows_) {
        state->background.reset();
    }
    // skin() skips windows already in the map, so attaching again takes in only new windows.
    skinThreadWindows();
    redrawThreadWindows();
    return AttachResult::skinned;
}

void Kit::releaseAllWindows() {
    // Unhooks first, so windows made from now on are not taken in.
    hook_.reset();
    for (auto& [window, state] : windows_) {
        stepAside(*state);
        // Posts the repaint only: this may run inside DllMain, where sending is unsafe.
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    windows_.clear();
    palette_.reset();
    threadId_ = 0;
}

SkinnedWindow* Kit::backgroundOwnerOf(HWND window) {
    // Walks up from the window itself through its parents, and the first backdrop in the map wins.
    // Example: a button in a marked panel inside a dialog gets the panel; if the panel is not
    // marked, it gets the dialog.
    for (HWND at = window; at; at = GetParent(at)) {
        const auto found = windows_.find(at);
        if (found != windows_.end() && found->second->role == WindowRole::backdrop) {
            return found->second.get();
        }
        if (!(GetWindowLongPtrW(at, GWL_STYLE) & WS_CHILD)) {
            break;  // GetParent of a top-level window is its owner, not a container
        }
    }
    return nullptr;
}

SkinnedWindow* Kit::stateOf(HWND window) {
    const auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

void Kit::forget(HWND window) {
    windows_.erase(window);
}

void Kit::skinThreadWindows() {
    EnumThreadWindows(GetCurrentThreadId(), onTopLevel, reinterpret_cast<LPARAM>(this));
}

void Kit::skin(HWND window, bool beingMade) {
    // A window already in the map is skipped, for example when both the hook and an enumeration
    // see it.
    if (windows_.contains(window)) {
        return;
    }
    // A window still being made is stored as pending without asking roleOf. A window the kit does
    // not skin gets no entry.
    const auto role = beingMade ? std::optional(WindowRole::pending) : roleOf(window);
    if (!role) {
        return;
    }
    auto state = std::make_unique<SkinnedWindow>();
    state->window = window;
    state->role = *role;
    // The reference stays valid after the move, because the map owns the same heap object.
    SkinnedWindow& kept = *state;
    windows_.emplace(window, std::move(state));
    // If the kit cannot stand in front of the window, the entry is dropped, so the map holds only
    // subclassed windows.
    if (!standInFront(kept)) {
        windows_.erase(window);
    }
}

LRESULT CALLBACK Kit::onCbt(int code, WPARAM wParam, LPARAM lParam) {
    // Subclassed before WM_NCCREATE, so not one message of the new window escapes the skin.
    guarded([&] {
        if (code == HCBT_CREATEWND && activeKit()) {
            activeKit()->skin(reinterpret_cast<HWND>(wParam), true);
        }
    });
    // The hook chain is called whether or not the kit took the window.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL CALLBACK Kit::onTopLevel(HWND window, LPARAM kit) {
    guarded([&] { reinterpret_cast<Kit*>(kit)->skin(window, false); });
    // EnumChildWindows also visits grandchildren, so this one call covers every descendant.
    EnumChildWindows(window, onChild, kit);
    return TRUE;
}

BOOL CALLBACK Kit::onChild(HWND window, LPARAM kit) {
    guarded([&] { reinterpret_cast<Kit*>(kit)->skin(window, false); });
    return TRUE;
}

Kit* activeKit() {
    // A kit that exists but has no skin counts as absent, so the hook does nothing before the
    // first successful attach or after a release.
    return theKit && theKit->hasSkin() ? theKit.get() : nullptr;
}

Kit& kitFor(HMODULE module) {
    if (!theKit) {
        theKit = std::make_unique<Kit>(module);
    }
    return *theKit;
}

void unloadKit() {
    theKit.reset();
}

void failFatally(const char* what) {
    // The kit's texts are GBK, as the program's are, whatever the system's code page.
    constexpr UINT textCodePage = 936;
    char text[512];
    // %.400s limits the message so that the prefix and the text fit the 512-byte buffer.
    wsprintfA(text, "skin.dll: %.400s", what);
    wchar_t wideText[512] = {};
    MultiByteToWideChar(textCodePage, 0, text, -1, wideText, 512);
    wchar_t caption[32] = {};
    MultiByteToWideChar(textCodePage, 0, "运行时错误", -1, caption, 32);
    MessageBoxW(nullptr, wideText, caption, MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    ExitProcess(UINT(-1));
}

void abandonKit() {
    // Deliberately not destroyed: the process is ending and its windows may still refer to it.
    static_cast<void>(theKit.release());
}

}  // namespace crumvex::skin
