// skin_preview.exe [--skin FILE] [--log FILE] [--states] [--message-box]
//                  [--unload-after MS] [--unload-on-click MS] [--repaint-loops N]
//                  [--flash-probe] [--second-skin FILE] [--focus-edit]
//                  [--exit-after MS]

#include "skinkit/preview/preview.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace crumvex::skin::preview {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
std::unique_ptr<std::FILE, FileCloser> g_log;

struct LibraryDeleter {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Library = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryDeleter>;

constexpr UINT kUnloadNow = WM_APP + 1;  // posted to the thread, so no window procedure runs it

Library g_skin;
bool g_unloadOnClick = false;

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--skin") && hasValue) {
            options.skinFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--log") && hasValue) {
            options.logFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--states")) {
            options.states = true;
        } else if (!std::strcmp(argv[i], "--message-box")) {
            options.messageBox = true;
        } else if (!std::strcmp(argv[i], "--unload-after") && hasValue) {
            options.unloadAfterMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--repaint-loops") && hasValue) {
            options.repaintLoops = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--second-skin") && hasValue) {
            options.secondSkinFile = argv[++i];
        } else if (!std::strcmp(argv[i], "--focus-edit")) {
            options.focusEdit = true;
        } else if (!std::strcmp(argv[i], "--unload-on-click") && hasValue) {
            options.unloadOnClickAfterMs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--flash-probe")) {
            options.flashProbe = true;
        } else if (!std::strcmp(argv[i], "--exit-after") && hasValue) {
            options.exitAfterMs = std::atoi(argv[++i]);
        }
    }
    return options;
}

using AttachFunction = int(__stdcall*)(const char*, const char*);

int callAttach(HMODULE library, const char* skinFile, const char* secondText) {
    auto attach = reinterpret_cast<AttachFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "SkinH_AttachEx")));
    return attach ? attach(skinFile, secondText) : -1;
}

Library attachSkin(const std::string& skinFile) {
    Library library(LoadLibraryA("skin.dll"));
    if (!library) {
        log("skin.dll not found");
        return nullptr;
    }
    log("SkinH_AttachEx(\"%s\") = %d", skinFile.c_str(),
        callAttach(library.get(), skinFile.c_str(), ""));
    log("SkinH_AttachEx(null) = %d", callAttach(library.get(), nullptr, nullptr));
    return library;
}

}  // namespace

void freeSkinLibrary() {
    g_skin.reset();
    log("skin.dll freed; still loaded: %s", GetModuleHandleA("skin.dll") ? "yes" : "no");
}

bool unloadOnClick() {
    return g_unloadOnClick;
}

void log(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::FILE* out = g_log ? g_log.get() : stdout;
    std::vfprintf(out, format, args);
    std::fputc('\n', out);
    std::fflush(out);
    va_end(args);
}

}  // namespace crumvex::skin::preview

int main(int argc, char** argv) {
    using namespace crumvex::skin::preview;
    const Options options = parse(argc, argv);
    if (!options.logFile.empty()) {
        g_log.reset(std::fopen(options.logFile.c_str(), "w"));
    }
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HWND window = createPreviewWindow(instance);
    if (options.flashProbe) {
        installFlashProbe(window);
    }
    // As the program does it: controls created, window still hidden, then the skin.
    g_skin = options.skinFile.empty() ? nullptr : attachSkin(options.skinFile);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    if (g_skin && !options.secondSkinFile.empty()) {
        log("second SkinH_AttachEx(\"%s\") = %d", options.secondSkinFile.c_str(),
            callAttach(g_skin.get(), options.secondSkinFile.c_str(), nullptr));
    }
    if (options.focusEdit) {
        SetFocus(control(window, kWindowEdit));
    }
    if (options.states) {
        startStateDemo(window);
    }
    if (options.flashProbe) {
        runFlashProbe(window);
    }
    if (options.repaintLoops > 0) {
        runRepaintLoop(window, options.repaintLoops);
    }
    if (options.unloadAfterMs > 0) {
        // Asked for from a second thread, as a fatal error elsewhere would.
        static const std::pair<DWORD, int> request{GetCurrentThreadId(), options.unloadAfterMs};
        const HANDLE asker = CreateThread(
            nullptr, 0,
            [](LPVOID data) -> DWORD {
                const auto* args = static_cast<const std::pair<DWORD, int>*>(data);
                Sleep(static_cast<DWORD>(args->second));
                PostThreadMessageA(args->first, kUnloadNow, 0, 0);
                return 0;
            },
            const_cast<std::pair<DWORD, int>*>(&request), 0, nullptr);
        if (asker) {
            CloseHandle(asker);
        }
    }
    if (options.unloadOnClickAfterMs > 0) {
        g_unloadOnClick = true;
        SetTimer(nullptr, 0, static_cast<UINT>(options.unloadOnClickAfterMs),
                 [](HWND, UINT, UINT_PTR timer, DWORD) {
                     KillTimer(nullptr, timer);
                     PostMessageA(control(FindWindowA("CrumvexWindow", nullptr), kCanvasButton),
                                  BM_CLICK, 0, 0);
                 });
    }
    if (options.exitAfterMs > 0) {
        SetTimer(nullptr, 0, static_cast<UINT>(options.exitAfterMs),
                 [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(0); });
    }
    if (options.messageBox) {
        PostMessageA(window, WM_COMMAND, kMessageBoxButton, 0);
    }

    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (!message.hwnd && message.message == kUnloadNow) {
            freeSkinLibrary();
            exerciseAfterUnload(window);
            continue;
        }
        if (IsDialogMessageA(window, &message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    log("message loop ended normally");
    return 0;
}
