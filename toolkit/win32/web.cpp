// The web read: one HTTP GET through WinINet, the body whatever the status, and its picture
// decoded, all within a fixed time.
//
// WinINet's own time-outs are per call: a server that sends a byte a second never trips them.
// So the read and the decoding run on a worker of their own while the GUI thread waits for them
// a bounded time. At the deadline the waiting side abandons the read: it cuts the time-outs of
// the read's handles short and closes them, which makes a call of the worker blocked in them
// return (at once on Windows; under Wine a body's read at its next byte or time-out, and a head's
// read at its time-out, see headPauseMilliseconds), and the decoding's stop check answers stop. The
// worker is then joined before another read starts, so a handle number the waiting side closed is
// never reused while the old worker still holds it.

#include "toolkit/win32/web_reads.h"

#include <windows.h>
// After windows.h, which it needs.
#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <vector>

#include "toolkit/toolkit.h"
#include "toolkit/internal/web_rules.h"
#include "common/win32_handles.h"
#include "toolkit/win32/library_search.h"

namespace crumvex::win32 {

namespace {

constexpr const char* userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* library = "wininet.dll";
// A body beyond this is no picture anyone serves; the read counts as broken off there.
constexpr std::size_t bodyLimit = 16u << 20;
// The body is taken in reads of this much. Under Wine every socket read is a round trip to its
// server, and on a busy machine each waits its turn: read as it was announced available, 8 KiB at
// a time, a 4 MB answer could take longer than the whole read's time. A few dozen reads take
// 16 MiB.
constexpr std::size_t readChunk = 1u << 20;
// A socket wait is cut to the read's deadline again once this much time has passed since it last
// was: each cut is a round trip too, and the waiting side cuts them all at the deadline anyway.
constexpr ULONGLONG waitsRecutAfter = 250;
// The longest pause of the server's within an answer's head, its first byte included. Under Wine
// a call reading the head ends only when a socket wait runs out or the head is whole: neither a
// closed handle nor a time-out set meanwhile reaches it (Wine sets the socket's wait once, as the
// head begins, and keeps it for the body too). A head that came a byte a second held its worker,
// and its socket, for as long as the server went on; a server that pauses longer than this gives
// no picture.
constexpr DWORD headPauseMilliseconds = 750;
// How long the waiting side gives an abandoned read to end before it leaves it to the next read.
constexpr DWORD abandonGraceMilliseconds = 100;

// A WinINet handle, closed by the library's InternetCloseHandle once WinInet has bound it.
struct WinInetHandles {};
using WinInetHandleKind = BoundCloseNullIsNone<HINTERNET, WinInetHandles>;
using UniqueInternetHandle = UniqueAny<WinInetHandleKind>;

// The HTTP client's functions. WinINet is no library every process has loaded, so it is bound
// from the system folder when the first read needs it, never found beside the program.
struct WinInet {
    decltype(&InternetCrackUrlA) crackUrl;
    decltype(&InternetCombineUrlA) combineUrl;
    decltype(&InternetOpenA) open;
    decltype(&InternetSetOptionA) setOption;
    decltype(&InternetConnectA) connect;
    decltype(&HttpOpenRequestA) openRequest;
    decltype(&HttpSendRequestA) sendRequest;
    decltype(&HttpQueryInfoA) queryInfo;
    decltype(&InternetQueryDataAvailable) dataAvailable;
    decltype(&InternetReadFile) readFile;

    explicit WinInet(Toolkit& toolkit)
        : crackUrl(bind<decltype(crackUrl)>(toolkit, "InternetCrackUrlA")),
          combineUrl(bind<decltype(combineUrl)>(toolkit, "InternetCombineUrlA")),
          open(bind<decltype(open)>(toolkit, "InternetOpenA")),
          setOption(bind<decltype(setOption)>(toolkit, "InternetSetOptionA")),
          connect(bind<decltype(connect)>(toolkit, "InternetConnectA")),
          openRequest(bind<decltype(openRequest)>(toolkit, "HttpOpenRequestA")),
          sendRequest(bind<decltype(sendRequest)>(toolkit, "HttpSendRequestA")),
          queryInfo(bind<decltype(queryInfo)>(toolkit, "HttpQueryInfoA")),
          dataAvailable(bind<decltype(dataAvailable)>(toolkit, "InternetQueryDataAvailable")),
          readFile(bind<decltype(readFile)>(toolkit, "InternetReadFile")) {
        // Handles are closed by their owners, through the kind.
        WinInetHandleKind::closeFunction =
            bind<WinInetHandleKind::CloseFunction>(toolkit, "InternetCloseHandle");
    }

  private:
    template <class Function>
    static Function bind(Toolkit& toolkit, std::string_view name) {
        return reinterpret_cast<Function>(toolkit.externalFunction(library, name));
    }
};

struct ParsedAddress {
    Text host;
    INTERNET_PORT port = 0;
    Text pathAndQuery;
    bool secure = false;
};

std::optional<ParsedAddress> parseAddress(const WinInet& api, const Text& address) {
    char host[INTERNET_MAX_HOST_NAME_LENGTH] = {};
    char path[INTERNET_MAX_PATH_LENGTH] = {};
    char extra[INTERNET_MAX_PATH_LENGTH] = {};
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof(parts);
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof(host);
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof(path);
    parts.lpszExtraInfo = extra;
    parts.dwExtraInfoLength = sizeof(extra);
    if (address.empty() || !api.crackUrl(address.c_str(), 0, 0, &parts) || host[0] == 0 ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        return std::nullopt;
    }
    // An address without a path asks for the root.
    const Text pathAndQuery = path[0] == 0 ? "/" + Text(extra) : Text(path) + extra;
    return ParsedAddress{host, parts.nPort, pathAndQuery, parts.nScheme == INTERNET_SCHEME_HTTPS};
}

}  // namespace

// One read, shared by the waiting side and the worker that makes it. Finished once its event is
// set; the picture is the worker's until then.
class WebRead {
  public:
    WebRead(const WinInet& api, Text address, ULONGLONG deadline)
        : api_(api),
          address_(std::move(address)),
          deadline_(deadline),
          finished_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

    HANDLE finished() const { return finished_.get(); }
    bool started() const { return bool(finished_); }

    // On the worker.
    void run() {
        const Bytes body = read();
        auto decoded = picture::decodePicture(body, [this] { return overdue(); });
        if (decoded) {
            picture::premultiply(*decoded);
        }
        if (!overdue()) {
            picture_ = std::move(decoded);  // a picture not ready in time is no picture
        }
        SetEvent(finished_.get());
    }

    // From the waiting side, at the deadline: the read stops for good.
    void abandon() {
        const std::scoped_lock lock(handlesLock_);
        abandoned_ = true;
        DWORD shortest = 1;
        for (auto handle = live_.rbegin(); handle != live_.rend(); ++handle) {
            // Under Wine a call blocked in a socket returns only at its next byte or time-out;
            // the next wait is then over at once.
            for (const DWORD option :
                 {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
                api_.setOption(handle->get(), option, &shortest, sizeof(shortest));
            }
        }
        while (!live_.empty()) {
            live_.pop_back();  // innermost first
        }
    }

    // Once finished.
    std::optional<picture::Picture> takePicture() { return std::move(picture_); }

  private:
    // A handle of the read while it uses it: held among the live ones, and closed when it goes
    // unless the waiting side closed it already.
    class Handle {
      public:
        Handle(WebRead& read, HINTERNET handle) : read_(read), handle_(read.keep(handle)) {}
        ~Handle() { read_.release(handle_); }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        HINTERNET get() const { return handle_; }
        explicit operator bool() const { return handle_ != nullptr; }

      private:
        WebRead& read_;
        HINTERNET handle_;
    };

    // A handle just opened joins the live ones; once the read is abandoned none is kept.
    HINTERNET keep(HINTERNET opened) {
        UniqueInternetHandle handle(opened);
        const std::scoped_lock lock(handlesLock_);
        if (!handle || abandoned_) {
            return nullptr;
        }
        live_.push_back(std::move(handle));
        return opened;
    }

    void release(HINTERNET handle) {
        if (!handle) {
            return;
        }
        const std::scoped_lock lock(handlesLock_);
        std::erase_if(live_, [handle](const auto& live) { return live.get() == handle; });
    }

    bool overdue() const { return abandoned_ || GetTickCount64() >= deadline_; }

    DWORD remaining() const {
        const ULONGLONG now = GetTickCount64();
        return abandoned_ || now >= deadline_ ? 0 : DWORD(deadline_ - now);
    }

    // Every wait of the client is cut to the time that is left, and a wait for the answer's
    // head to `longestReceiveWait` as well.
    void limitWaits(HINTERNET handle, DWORD longestReceiveWait = INFINITE) const {
        DWORD left = std::max<DWORD>(remaining(), 1);
        DWORD receive = std::min(left, longestReceiveWait);
        api_.setOption(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &left, sizeof(left));
        api_.setOption(handle, INTERNET_OPTION_SEND_TIMEOUT, &left, sizeof(left));
        api_.setOption(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof(receive));
    }

    Bytes read() {
        Bytes body;
        const Handle session{
            *this, api_.open(userAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
        if (!session) {
            return body;
        }
        Text address = address_;
        for (int redirects = 0; remaining() > 0; ++redirects) {
            const auto next = readOnce(session.get(), address, redirects < maxRedirects, body);
            if (!next) {
                break;
            }
            address = *next;
        }
        return body;
    }

    // Reads the answer at the address into the body; the address it redirects to, when that
    // is to be followed instead.
    std::optional<Text> readOnce(HINTERNET session, const Text& address, bool mayRedirect,
                                 Bytes& body) {
        const auto parsed = parseAddress(api_, address);
        if (!parsed) {
            return std::nullopt;
        }
        limitWaits(session);
        const Handle connection{*this, api_.connect(session, parsed->host.c_str(), parsed->port,
                                                    nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)};
        if (!connection) {
            return std::nullopt;
        }
        const char* acceptTypes[] = {"*/*", nullptr};
        // Always from the server: the local web cache is neither read nor written. Redirects
        // are followed here, where their number and their scheme are checked.
        DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                      INTERNET_FLAG_NO_AUTO_REDIRECT;
        if (parsed->secure) {
            flags |= INTERNET_FLAG_SECURE;
        }
        const Handle request{*this,
                             api_.openRequest(connection.get(), "GET", parsed->pathAndQuery.c_str(),
                                              "HTTP/1.0", nullptr, acceptTypes, flags, 0)};
        if (!request) {
            return std::nullopt;
        }
        limitWaits(request.get(), headPauseMilliseconds);
        if (!api_.sendRequest(request.get(), nullptr, 0, nullptr, 0)) {
            return std::nullopt;
        }
        limitWaits(request.get());
        if (mayRedirect) {
            if (auto target = redirectTarget(request.get(), address)) {
                return target;
            }
        }
        readBody(request.get(), body);
        return std::nullopt;
    }

    std::optional<Text> redirectTarget(HINTERNET request, const Text& address) const {
        DWORD status = 0;
        DWORD size = sizeof(status);
        if (!api_.queryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                            &size, nullptr) ||
            !isRedirect(status)) {
            return std::nullopt;
        }
        char location[INTERNET_MAX_URL_LENGTH] = {};
        DWORD locationSize = sizeof(location);
        if (!api_.queryInfo(request, HTTP_QUERY_LOCATION, location, &locationSize, nullptr)) {
            return std::nullopt;
        }
        char target[INTERNET_MAX_URL_LENGTH] = {};
        DWORD targetSize = sizeof(target);
        if (!api_.combineUrl(address.c_str(), location, target, &targetSize, ICU_NO_ENCODE) ||
            !mayFollowRedirect(target)) {
            return std::nullopt;  // the answer of the redirect itself is the body
        }
        return Text(target);
    }

    // Takes the body in large reads while the answer goes on; each socket wait ends by the
    // deadline, and a trickling server's reads end when the waiting side abandons the read.
    void readBody(HINTERNET request, Bytes& body) {
        std::vector<char> chunk(readChunk);
        ULONGLONG waitsCut = GetTickCount64();
        while (body.size() < bodyLimit && remaining() > 0) {
            if (GetTickCount64() - waitsCut >= waitsRecutAfter) {
                limitWaits(request);
                waitsCut = GetTickCount64();
            }
            DWORD available = 0;
            if (!api_.dataAvailable(request, &available, 0, 0) || available == 0) {
                return;
            }
            // More than the client holds: a synchronous read takes the rest from the socket in
            // as few waits as it can, until the chunk is full or the answer ends.
            const DWORD wanted = DWORD(std::min(chunk.size(), bodyLimit - body.size()));
            DWORD read = 0;
            if (!api_.readFile(request, chunk.data(), wanted, &read) || read == 0) {
                return;  // a read that broke off gives what came until then
            }
            body.insert(body.end(), chunk.data(), chunk.data() + read);
        }
    }

    const WinInet api_;
    const Text address_;
    const ULONGLONG deadline_;
    const UniqueHandle finished_;
    std::atomic<bool> abandoned_ = false;
    std::mutex handlesLock_;
    std::vector<UniqueInternetHandle> live_;  // opened and not yet closed, outermost first
    std::optional<picture::Picture> picture_;
};

WebReads::~WebReads() {
    if (!worker_.joinable()) {
        return;
    }
    last_->abandon();
    // A worker that the platform still holds ends on its own; the process may end before.
    if (WaitForSingleObject(last_->finished(), 0) == WAIT_OBJECT_0) {
        worker_.join();
    } else {
        worker_.detach();
    }
}

bool WebReads::lastReadEnded(ULONGLONG deadline) {
    if (!worker_.joinable()) {
        return true;
    }
    const ULONGLONG now = GetTickCount64();
    const DWORD wait = now >= deadline ? 0 : DWORD(deadline - now);
    if (WaitForSingleObject(last_->finished(), wait) != WAIT_OBJECT_0) {
        return false;
    }
    worker_.join();
    last_.reset();
    return true;
}

std::optional<picture::Picture> WebReads::readPicture(Toolkit& toolkit, const Text& address) {
    const ULONGLONG deadline = GetTickCount64() + webReadBudgetMilliseconds;
    // One read at a time: the one abandoned last is waited for within this one's time.
    if (!lastReadEnded(deadline)) {
        return std::nullopt;
    }
    auto read = std::make_shared<WebRead>(WinInet(toolkit), address, deadline);
    if (!read->started()) {
        return std::nullopt;
    }
    try {
        worker_ = std::thread([read] {
            // The worker keeps the library loaded while it may be inside it, past shutdown too.
            const UniqueModule held{loadSystemLibrary(library)};
            read->run();
        });
    } catch (const std::system_error&) {
        return std::nullopt;  // no worker, no read
    }
    last_ = read;
    const ULONGLONG now = GetTickCount64();
    if (WaitForSingleObject(read->finished(), now >= deadline ? 0 : DWORD(deadline - now)) !=
        WAIT_OBJECT_0) {
        read->abandon();
        // The worker sees the abandonment at its next stop check or call; a worker still held by
        // the platform is left to end on its own, and waited for by the next read.
        if (WaitForSingleObject(read->finished(), abandonGraceMilliseconds) != WAIT_OBJECT_0) {
            return std::nullopt;
        }
    }
    worker_.join();
    last_.reset();
    return read->takePicture();
}

}  // namespace crumvex::win32
