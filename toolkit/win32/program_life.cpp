// Start-up and shutdown of the toolkit, the event loop and the fatal runtime error.

#include "toolkit/win32/win32_toolkit.h"

#include <ole2.h>

#include "toolkit/win32/files.h"
#include "toolkit/win32/picture_box.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/window_classes.h"

namespace crumvex::win32 {

namespace {

// The face of the platform's GUI font at the size it has at 96 DPI, which the forms are laid
// out for: at a larger DPI the stock font grows while the controls keep their places.
UniqueFont makeGuiFont() {
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    const WindowDc screen(nullptr);
    const int dpi = screen.get() ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 96;
    if (dpi > 0) {
        font.lfHeight = MulDiv(font.lfHeight, 96, dpi);
    }
    return UniqueFont{CreateFontIndirectW(&font)};
}

}  // namespace

Win32Toolkit::Win32Toolkit() {
    oleInitialised_ = SUCCEEDED(OleInitialize(nullptr));
    const auto directory = programDirectory();
    if (!directory) {
        fatalError("无法读取程序文件所在的文件夹。");
    }
    runDirectory_ = *directory;
    SetCurrentDirectoryW(wideChars(runDirectory_));
    guiFont_ = makeGuiFont();
    registerWindowClasses();
    // Owner of every window loaded as a modal window without a parent, so that such a window
    // has no taskbar button of its own.
    toolWindow_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, toolWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                      nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");
    SetWindowLongPtrW(toolWindow_.get(), GWLP_USERDATA, LONG_PTR(this));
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
        // Work that failed after the event loop ended: nobody took its notice, so the error
        // box comes from here, and the process ends with it.
        if (const auto failure = worker_->takeFailure()) {
            fatalError(*failure);
        }
    }
    if (!exitRoutineRun_) {
        exitRoutineRun_ = true;
        if (exitRoutine_) {
            exitRoutine_();
        }
    }
    externals_.releaseAll();
    for (const Path& path : deletedAtShutdown_) {
        const std::wstring name = filePath(path);
        if (!DeleteFileW(name.c_str())) {
            RemoveDirectoryW(name.c_str());  // a folder goes once it is empty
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
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        pumpOneMessage(message);
    }
}

bool Win32Toolkit::startWork(std::function<void(std::stop_token)> work) {
    return worker_->start(
        [this, work = std::move(work)](std::stop_token stop) { raise("后台清理", work, stop); });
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
    if (root && findWindow(root) && IsDialogMessageW(root, &message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32Toolkit::fatalErrorFrom(FailurePlace where, std::string_view what) {
    const Text place = where.windowProcedure ? "处理“" + Text{where.name} + "”的窗口消息时"
                                             : "“" + Text{where.name} + "”中";
    fatalError("程序在" + place + "出错：" + Text{what} + "。");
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
    fatalError(unicodeText(whatFailed));
}

void Win32Toolkit::fatalError(const UnicodeText& whatFailed) {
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
    MessageBoxW(nullptr, wideChars(whatFailed), wideProgramText("运行时错误").c_str(),
                MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    shutdown();
    ExitProcess(UINT(-1));
}

}  // namespace crumvex::win32
