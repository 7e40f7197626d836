#include "toolkit/win32/worker.h"

#include <objbase.h>

#include <utility>

namespace crumvex::win32 {

Worker::~Worker() {
    bool failed = false;
    {
        const std::scoped_lock locked(lock_);
        ending_ = true;
        failed = failed_;
        stop_.request_stop();
    }
    changed_.notify_all();
    if (!thread_.joinable()) {
        return;
    }
    // A thread whose work failed waits for the end of the process and never ends: it is left
    // to it, or the end would wait for ever.
    if (failed) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool Worker::start(std::function<void(std::stop_token)> work) {
    {
        const std::scoped_lock locked(lock_);
        if (busy_ || ending_) {
            return false;  // no queue: the next turn comes with the next request
        }
        busy_ = true;
        stop_ = std::stop_source();
        handedOver_ = std::move(work);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
        }
    }
    changed_.notify_all();
    return true;
}

void Worker::requestStop() {
    const std::scoped_lock locked(lock_);
    stop_.request_stop();
}

void Worker::waitUntilIdle() {
    std::unique_lock locked(lock_);
    changed_.wait(locked, [this] { return !busy_; });
}

void Worker::run() {
    // The automation objects of the work live in this apartment and are used only here.
    const bool comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    for (;;) {
        std::function<void(std::stop_token)> work;
        std::stop_token stop;
        {
            std::unique_lock locked(lock_);
            changed_.wait(locked, [this] { return ending_ || handedOver_; });
            if (!handedOver_) {
                break;
            }
            work = std::exchange(handedOver_, nullptr);
            stop = stop_.get_token();
        }
        work(stop);
        work = nullptr;  // what the work holds goes on this thread, in its apartment
        {
            const std::scoped_lock locked(lock_);
            busy_ = false;
        }
        changed_.notify_all();
    }
    if (comInitialised) {
        CoUninitialize();
    }
}

void Worker::fail(const UnicodeText& whatFailed) {
    HWND notified = nullptr;
    UINT notice = 0;
    {
        const std::scoped_lock locked(lock_);
        failure_ = whatFailed;
        failed_ = true;
        busy_ = false;
        // This thread runs nothing more: work handed over now (a tick that comes before the
        // window's thread hears of the failure) would count as running for ever, and the
        // shutdown that waits for it would never end.
        ending_ = true;
        // Told under the lock: once it is let go, the worker may be gone, so nothing of it is
        // touched after.
        changed_.notify_all();
        notified = notified_;
        notice = failureNotice_;
    }
    PostMessageW(notified, notice, 0, 0);
    // The window's thread shows the error and ends the process; nothing more runs here.
    for (;;) {
        Sleep(INFINITE);
    }
}

std::optional<UnicodeText> Worker::takeFailure() {
    const std::scoped_lock locked(lock_);
    return std::exchange(failure_, std::nullopt);
}

}  // namespace crumvex::win32
