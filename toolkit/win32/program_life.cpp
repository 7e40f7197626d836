// Start-up and shutdown of the toolkit, the event loop and the fatal runtime error.

#include "toolkit/win32/win32_toolkit.h"

#include <ole2.h>

#include "toolkit/win32/files.h"
#include "toolkit/win32/picture_box.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

// The face of the platform's GUI font at the size it has at 96 DPI, which the forms are laid
// out for: at a larger DPI the stock font grows while the controls keep their places.
UniqueFont makeGuiFont() {
    LOGFONTA font{};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    const WindowDc screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    if (dpi > 0) {
        font.lfHeight = MulDiv(font.lfHeight, 96, dpi);
    }
    return UniqueFont{CreateFontIndirectA(&font)};
}

}  // namespace

Win32Toolkit::Win32Toolkit() {
    oleInitialised_ = SUCCEEDED(OleInitialize(nullptr));
    Text shown;
    const auto directory = programDirectory(shown);
    if (!directory) {
        // Every file the program writes and the skin it loads are named in the system code
        // page: a folder it cannot name would send them somewhere else.
        fatalError("程序所在文件夹的路径无法用系统代码页表示，程序无法在此运行：\r\n" + shown);
    }
    runDirectory_ = *directory;
    SetCurrentDirectoryA(runDirectory_.c_str());
    guiFont_ = makeGuiFont();
    registerWindowClasses();
    // Owner of every window loaded as a modal window without a parent, so that such a window
    // has no taskbar button of its own.
    toolWindow_.reset(CreateWindowExA(WS_EX_TOOLWINDOW, toolWindowClass, "", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
    taskbarCreatedMessage_ = RegisterWindowMessageA("TaskbarCreated");
    SetWindowLongPtrA(toolWindow_.get(), GWLP_USERDATA, LONG_PTR(this));
    worker_ = std::make_unique<Worker>(toolWindow_.get(), workFailedNotice);
}

Win32Toolkit::~Win32Toolkit() {
    shutdown();
}

void Win32Toolkit::shutdown() {
    // The windows are gone: the work ends at its next step, and the libraries and the apartment
    // it may be using stay until then.
    if (worker_) {
        worker_->requestStop();
        worker_->waitUntilIdle();
    }
    if (!exitRoutineRun_) {
        exitRoutineRun_ = true;
        if (exitRoutine_) {
            exitRoutine_();
        }
    }
    externals_.releaseAll();
    for (const Text& path : deletedAtShutdown_) {
        if (!DeleteFileA(path.c_str())) {
            RemoveDirectoryA(path.c_str());  // a folder goes once it is empty
        }
    }
    deletedAtShutdown_.clear();
    if (oleInitialised_) {
        oleInitialised_ = false;
        OleUninitialize();
    }
}

void Win32Toolkit::setExitRoutine(std::function<void()> routine) {
    exitRoutine_ = std::move(routine);
}

void Win32Toolkit::runEventLoop() {
    if (windows_.empty()) {
        return;  // nothing would ever end the loop
    }
    loopEntered_ = true;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        pumpOneMessage(message);
    }
}

bool Win32Toolkit::startWork(std::function<void(std::stop_token)> work) {
    return worker_->start([this, work = std::move(work)](std::stop_token stop) {
        raise("background work", work, stop);
    });
}

void Win32Toolkit::stopWork() {
    worker_->requestStop();
}

void Win32Toolkit::workFailed() {
    if (const auto failure = worker_->takeFailure()) {
        fatalError(*failure);
    }
}

void Win32Toolkit::pumpOneMessage(MSG& message) {
    // Tab moves between the tab stops of a program window.
    const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && findWindow(root) && IsDialogMessageA(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

void Win32Toolkit::fatalErrorFrom(std::string_view where, std::string_view what) {
    fatalError("程序在“" + Text{where} + "”中出错：" + Text{what} + "。");
}

void Win32Toolkit::stopAllTimers() {
    for (const auto& window : windows_) {
        for (const auto& control : window->controls) {
            if (control->form.kind == ControlKind::timer && control->period > 0) {
                KillTimer(window->window, UINT_PTR(control->form.id.value));
                control->period = 0;
            }
            if (control->picture) {
                control->picture->stopAnimation();
            }
        }
    }
}

void Win32Toolkit::fatalError(const Text& whatFailed) {
    if (worker_ && worker_->onWorkerThread()) {
        worker_->fail(whatFailed);  // the box and the end come from the window's thread
    }
    // The box's own message loop would go on delivering the timers (cleaning, the welcome line)
    // and a failing handler would open a box per tick: the work stops before the box shows.
    if (fatalInProgress_.exchange(true)) {
        ExitProcess(UINT(-1));
    }
    if (GetCurrentThreadId() == guiThread_) {
        stopAllTimers();  // elsewhere, the flag keeps their events from being raised
    }
    if (worker_) {
        worker_->requestStop();
    }
    MessageBoxA(nullptr, whatFailed.c_str(), "运行时错误", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    shutdown();
    ExitProcess(UINT(-1));
}

}  // namespace crumvex::win32
