// The web read: one HTTP GET through WinINet, the body whatever the status.

#include "toolkit/win32/win32_toolkit.h"

#include <wininet.h>

namespace crumvex::win32 {

namespace {

constexpr const char* userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
// A body beyond this is no picture anyone serves; the read counts as broken off there.
constexpr std::size_t bodyLimit = 16u << 20;

// The HTTP client's functions. WinINet is no library every process has loaded, so it is bound
// from the system folder when the first read needs it, never found beside the program.
struct WinInet {
    decltype(&InternetCrackUrlA) crackUrl;
    decltype(&InternetOpenA) open;
    decltype(&InternetConnectA) connect;
    decltype(&HttpOpenRequestA) openRequest;
    decltype(&HttpSendRequestA) sendRequest;
    decltype(&InternetReadFile) readFile;
    decltype(&InternetCloseHandle) closeHandle;

    explicit WinInet(Toolkit& toolkit)
        : crackUrl(bind<decltype(crackUrl)>(toolkit, "InternetCrackUrlA")),
          open(bind<decltype(open)>(toolkit, "InternetOpenA")),
          connect(bind<decltype(connect)>(toolkit, "InternetConnectA")),
          openRequest(bind<decltype(openRequest)>(toolkit, "HttpOpenRequestA")),
          sendRequest(bind<decltype(sendRequest)>(toolkit, "HttpSendRequestA")),
          readFile(bind<decltype(readFile)>(toolkit, "InternetReadFile")),
          closeHandle(bind<decltype(closeHandle)>(toolkit, "InternetCloseHandle")) {}

  private:
    template <class Function>
    static Function bind(Toolkit& toolkit, std::string_view name) {
        return reinterpret_cast<Function>(toolkit.externalFunction("wininet.dll", name));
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

Bytes readBody(const WinInet& api, HINTERNET request) {
    Bytes body;
    char chunk[16384];
    DWORD read = 0;
    while (body.size() < bodyLimit && api.readFile(request, chunk, DWORD(sizeof(chunk)), &read) &&
           read > 0) {
        const std::size_t kept = std::min<std::size_t>(read, bodyLimit - body.size());
        body.insert(body.end(), chunk, chunk + kept);
    }
    return body;  // a read that broke off gives what came until then
}

}  // namespace

Bytes Win32Toolkit::webRead(const Text& address) {
    const WinInet api(*this);
    const auto parsed = parseAddress(api, address);
    if (!parsed) {
        return {};
    }
    const InternetHandle session{
        api, api.open(userAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)};
    if (!session) {
        return {};
    }
    const InternetHandle connection{
        api, api.connect(session.get(), parsed->host.c_str(), parsed->port, nullptr, nullptr,
                         INTERNET_SERVICE_HTTP, 0, 0)};
    if (!connection) {
        return {};
    }
    const char* acceptTypes[] = {"*/*", nullptr};
    // Always from the server: the local web cache is neither read nor written.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI;
    if (parsed->secure) {
        flags |= INTERNET_FLAG_SECURE;
    }
    const InternetHandle request{
        api, api.openRequest(connection.get(), "GET", parsed->pathAndQuery.c_str(), "HTTP/1.0",
                             nullptr, acceptTypes, flags, 0)};
    if (!request || !api.sendRequest(request.get(), nullptr, 0, nullptr, 0)) {
        return {};
    }
    return readBody(api, request.get());
}

}  // namespace crumvex::win32
