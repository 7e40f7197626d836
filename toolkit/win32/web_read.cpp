#include "toolkit/win32/web_read.h"

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

#include "toolkit/win32/library_search.h"

namespace crumvex::win32 {

std::shared_ptr<WebRead> WebRead::start(const WinInet& api, Text address, ULONGLONG deadline) {
    auto read = std::make_shared<WebRead>(Private{}, api, std::move(address), deadline);
    if (!read->bodyFinished_ || !read->ended_) {
        return nullptr;
    }
    read->threadsRunning_ = 1;
    try {
        // WinINet stays loaded while a call of the read may be under way, past the toolkit's
        // shutdown too.
        std::thread([read, held = UniqueModule{loadSystemLibrary(winInetLibrary)}] {
            read->run();
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;  // no thread, no read
    }
    return read;
}

WebRead::WebRead(Private, const WinInet& api, Text address, ULONGLONG deadline)
    : api_(api),
      address_(std::move(address)),
      deadline_(deadline),
      bodyFinished_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      ended_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

void WebRead::run() {
    try {
        fetchAnswer(*this, api_, address_);
    } catch (const std::bad_alloc&) {
        // The read ends with the bytes that came.
    }
    finishBody();
    threadEnded();
}

Bytes WebRead::awaitBody() {
    const ULONGLONG now = GetTickCount64();
    const DWORD wait = now >= deadline_ ? 0 : DWORD(deadline_ - now);
    WaitForSingleObject(bodyFinished_.get(), wait);
    bool cancelCall = false;
    Bytes body;
    {
        const std::scoped_lock locked(lock_);
        if (WaitForSingleObject(bodyFinished_.get(), 0) != WAIT_OBJECT_0) {
            abandoned_ = true;
            cancelCall = callsUnderWay_ > 0;
            threadsRunning_ += cancelCall ? 1 : 0;
        }
        bodyTaken_ = true;
        body = std::move(body_);
    }
    if (cancelCall) {
        try {
            std::thread([read = shared_from_this(),
                         held = UniqueModule{loadSystemLibrary(winInetLibrary)}] {
                read->closeHandlesInUse();
                read->threadEnded();
            }).detach();
        } catch (const std::system_error&) {
            threadEnded();  // the read's own thread closes its handles once its call returns
        }
    }
    return body;
}

void WebRead::closeHandlesInUse() {
    std::vector<UniqueInternetHandle> handles;
    {
        const std::scoped_lock locked(lock_);
        // Between calls the read's thread sees the abandonment itself and closes its handles;
        // closed from here, a handle could be one WinINet has given out again by the time it
        // is used.
        if (callsUnderWay_ == 0) {
            return;
        }
        handles.swap(live_);
    }
    while (!handles.empty()) {
        handles.pop_back();  // innermost first
    }
}

void WebRead::threadEnded() {
    const std::scoped_lock locked(lock_);
    if (--threadsRunning_ == 0) {
        SetEvent(ended_.get());
    }
}

HINTERNET WebRead::keep(HINTERNET opened) {
    UniqueInternetHandle handle(opened);  // closed after the lock is let go, if it is not kept
    const std::scoped_lock locked(lock_);
    if (!handle || abandoned_) {
        return nullptr;
    }
    live_.push_back(std::move(handle));
    return opened;
}

void WebRead::release(HINTERNET handle) {
    if (!handle) {
        return;
    }
    UniqueInternetHandle closing;  // closed after the lock is let go: closing may take long
    const std::scoped_lock locked(lock_);
    const auto held =
        std::ranges::find_if(live_, [handle](const auto& live) { return live.get() == handle; });
    if (held != live_.end()) {
        closing = std::move(*held);
        live_.erase(held);
    }
}

bool WebRead::keepPiece(ByteView piece) {
    const std::scoped_lock locked(lock_);
    if (abandoned_ || bodyTaken_) {
        return false;
    }
    try {
        body_.insert(body_.end(), piece.begin(), piece.end());
    } catch (const std::bad_alloc&) {
        return false;  // the body is what came until then
    }
    return true;
}

void WebRead::finishBody() {
    SetEvent(bodyFinished_.get());
}

DWORD WebRead::remaining() const {
    const ULONGLONG now = GetTickCount64();
    const std::scoped_lock locked(lock_);
    return abandoned_ || now >= deadline_ ? 0 : DWORD(deadline_ - now);
}

}  // namespace crumvex::win32
