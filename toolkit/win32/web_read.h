#pragma once
// One web read, on a thread of its own: the request through WinINet and the body as it comes,
// handed to the waiting side when the body is there or the read's time is up, whichever comes
// first.
//
// At the deadline the waiting side abandons the read: the bytes until then are its answer, and
// the handles of a WinINet call still under way are closed from a thread made for that, which on
// Windows cancels the call. Under Wine a closed handle does not reach a call that is reading an
// answer's head, and closing a request whose body the server still sends drains that body first:
// so no WinINet function runs on the waiting side, and a read the platform holds runs on, on its
// own threads, until its server lets it go. It never holds the window's thread.

#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "toolkit/text.h"
#include "toolkit/win32/wininet_binding.h"
#include "common/win32_handles.h"

namespace crumvex::win32 {

class WebRead : public std::enable_shared_from_this<WebRead> {
    struct Private {};

  public:
    // The read of the address, started on a thread of its own; nothing when no thread can be
    // made. `deadline` is a GetTickCount64 time.
    static std::shared_ptr<WebRead> start(const WinInet& api, Text address, ULONGLONG deadline);
    WebRead(Private, const WinInet& api, Text address, ULONGLONG deadline);
    WebRead(const WebRead&) = delete;
    WebRead& operator=(const WebRead&) = delete;

    // --- The waiting side ------------------------------------------------------------------
    // Holds the calling thread until the body has been read or the deadline has passed, and
    // gives the bytes that came; a read still going at the deadline is abandoned. Once only.
    Bytes awaitBody();
    // Set once every thread of the read has ended, so that nothing of it is left.
    HANDLE endedEvent() const { return ended_.get(); }
    bool ended() const { return WaitForSingleObject(ended_.get(), 0) == WAIT_OBJECT_0; }

    // --- The read's own thread ---------------------------------------------------------------
    // Makes a WinINet call unless the read has been abandoned: nothing then.
    template <class Call>
    auto call(Call&& makeCall) -> std::optional<decltype(makeCall())>;
    // A handle just opened becomes the read's; closed at once, and null, once it is abandoned.
    HINTERNET keep(HINTERNET opened);
    // Closes a handle of the read, unless it was closed already.
    void release(HINTERNET handle);
    // Adds a piece to the body; false once the read is abandoned.
    bool keepPiece(ByteView piece);
    // The body is all there (or all that will come): the waiting side may take it.
    void finishBody();
    // Milliseconds until the deadline.
    DWORD remaining() const;

  private:
    void run();
    // On a thread of its own: closes the handles of the call under way, if one is.
    void closeHandlesInUse();
    void threadEnded();

    const WinInet api_;
    const Text address_;
    const ULONGLONG deadline_;
    const UniqueHandle bodyFinished_;
    const UniqueHandle ended_;

    mutable std::mutex lock_;  // guards everything below
    bool abandoned_ = false;
    bool bodyTaken_ = false;
    int callsUnderWay_ = 0;
    int threadsRunning_ = 0;
    std::vector<UniqueInternetHandle> live_;  // open and the read's, outermost first
    Bytes body_;
};

// A handle of the read for as long as the read's thread uses it.
class ReadHandle {
  public:
    ReadHandle(WebRead& read, std::optional<HINTERNET> opened)
        : read_(read), handle_(read.keep(opened.value_or(nullptr))) {}
    ~ReadHandle() { read_.release(handle_); }
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    WebRead& read_;
    HINTERNET handle_;
};

template <class Call>
auto WebRead::call(Call&& makeCall) -> std::optional<decltype(makeCall())> {
    {
        const std::scoped_lock locked(lock_);
        if (abandoned_) {
            return std::nullopt;
        }
        ++callsUnderWay_;
    }
    auto result = makeCall();
    const std::scoped_lock locked(lock_);
    --callsUnderWay_;
    return result;
}

// The request and its answer, on the read's thread (web.cpp): every call through `read`.
void fetchAnswer(WebRead& read, const WinInet& api, const Text& address);

}  // namespace crumvex::win32
