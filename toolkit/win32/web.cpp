// The web read: one HTTP GET through WinINet, the body whatever the status, within a fixed time.
//
// WinINet's own time-outs are per call: a server that sends a byte a second never trips them.
// So the read runs on a worker of its own while the GUI thread waits for it a bounded time; a
// read still going then counts as failed and is left to its worker, which stops at its own
// deadline once the platform returns to it. The worker alone touches the read's handles: a
// handle closed from the GUI thread could be reused by the next read while the old worker still
// holds its number.

#include "toolkit/win32/win32_toolkit.h"

#include <wininet.h>

#include <memory>
#include <system_error>
#include <thread>

#include "toolkit/web_rules.h"
#include "toolkit/win32/library_search.h"

namespace crumvex::win32 {

namespace {

constexpr const char* userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* library = "wininet.dll";
// A body beyond this is no picture anyone serves; the read counts as broken off there.
constexpr std::size_t bodyLimit = 16u << 20;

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
    decltype(&InternetCloseHandle) closeHandle;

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
          readFile(bind<decltype(readFile)>(toolkit, "InternetReadFile")),
          closeHandle(bind<decltype(closeHandle)>(toolkit, "InternetCloseHandle")) {}

  private:
    template <class Function>
    static Function bind(Toolkit& toolkit, std::string_view name) {
        return reinterpret_cast<Function>(toolkit.externalFunction(library, name));
    }
};

// An internet handle, closed when it goes.
class InternetHandle {
  public:
    InternetHandle(const WinInet& api, HINTERNET handle) : api_(api), handle_(handle) {}
    ~InternetHandle() {
        if (handle_) {
            api_.closeHandle(handle_);
        }
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    const WinInet& api_;
    HINTERNET handle_;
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

// One read, shared by the GUI thread, which waits for it, and the worker that makes it.
// Finished once its event is set; the body is the worker's until then.
class WebRead {
  public:
    WebRead(const WinInet& api, Text address)
        : api_(api),
          address_(std::move(address)),
          deadline_(GetTickCount64() + webReadBudgetMilliseconds),
          finished_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}

    HANDLE finished() const { return finished_.get(); }
    bool started() const { return bool(finished_); }

    // On the worker.
    void run() {
        read();
        SetEvent(finished_.get());
    }

    // Once finished.
    Bytes takeBody() { return std::move(body_); }

  private:
    DWORD remaining() const {
        const ULONGLONG now = GetTickCount64();
        return now >= deadline_ ? 0 : DWORD(deadline_ - now);
    }

    // Every wait of the client is cut to the time that is left.
    void limitWaits(HINTERNET handle) const {
        DWORD left = std::max<DWORD>(remaining(), 1);
        for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                   INTERNET_OPTION_RECEIVE_TIMEOUT}) {
            api_.setOption(handle, option, &left, sizeof(left));
        }
    }

    void read() {
        const InternetHandle session{
            api_, api_.open(userAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
        if (!session) {
            return;
        }
        Text address = address_;
        for (int redirects = 0; remaining() > 0; ++redirects) {
            const auto next = readOnce(session.get(), address, redirects < maxRedirects);
            if (!next) {
                return;
            }
            address = *next;
        }
    }

    // Reads the answer at the address into the body; the address it redirects to, when that
    // is to be followed instead.
    std::optional<Text> readOnce(HINTERNET session, const Text& address, bool mayRedirect) {
        const auto parsed = parseAddress(api_, address);
        if (!parsed) {
            return std::nullopt;
        }
        limitWaits(session);
        const InternetHandle connection{
            api_, api_.connect(session, parsed->host.c_str(), parsed->port, nullptr, nullptr,
                               INTERNET_SERVICE_HTTP, 0, 0)};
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
        const InternetHandle request{
            api_, api_.openRequest(connection.get(), "GET", parsed->pathAndQuery.c_str(),
                                   "HTTP/1.0", nullptr, acceptTypes, flags, 0)};
        if (!request) {
            return std::nullopt;
        }
        limitWaits(request.get());
        if (!api_.sendRequest(request.get(), nullptr, 0, nullptr, 0)) {
            return std::nullopt;
        }
        if (mayRedirect) {
            if (auto target = redirectTarget(request.get(), address)) {
                return target;
            }
        }
        readBody(request.get());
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

    // Takes what is there as it comes, so that a trickling server is noticed at the deadline.
    void readBody(HINTERNET request) {
        char chunk[16384];
        while (body_.size() < bodyLimit && remaining() > 0) {
            DWORD available = 0;
            if (!api_.dataAvailable(request, &available, 0, 0) || available == 0) {
                return;
            }
            const DWORD wanted =
                DWORD(std::min<std::size_t>({available, sizeof(chunk), bodyLimit - body_.size()}));
            DWORD read = 0;
            if (!api_.readFile(request, chunk, wanted, &read) || read == 0) {
                return;  // a read that broke off gives what came until then
            }
            body_.insert(body_.end(), chunk, chunk + read);
        }
    }

    const WinInet api_;
    const Text address_;
    const ULONGLONG deadline_;
    const UniqueHandle finished_;
    Bytes body_;
};

}  // namespace

Bytes Win32Toolkit::webRead(const Text& address) {
    auto read = std::make_shared<WebRead>(WinInet(*this), address);
    if (!read->started()) {
        return {};
    }
    try {
        std::thread([read] {
            // The worker keeps the library loaded while it may be inside it, past shutdown too.
            const UniqueModule held{loadSystemLibrary(library)};
            read->run();
        }).detach();
    } catch (const std::system_error&) {
        return {};  // no worker, no read
    }
    // A little more than the worker's own deadline: it ends on time when the platform lets it.
    if (WaitForSingleObject(read->finished(), webReadBudgetMilliseconds + 250) != WAIT_OBJECT_0) {
        return {};
    }
    return read->takeBody();
}

}  // namespace crumvex::win32
