// The HTTP exchange of a web read, on the read's own thread: one GET through WinINet, its
// redirects, and the body whatever the status. Every WinINet call goes through the read, which
// makes none once it is abandoned, and every handle belongs to it.

#include <windows.h>
// After windows.h, which it needs.
#include <wininet.h>

#include <algorithm>

#include "toolkit/internal/web_body.h"
#include "toolkit/internal/web_rules.h"
#include "toolkit/win32/web_read.h"

namespace crumvex::win32 {

namespace {

constexpr const char* userAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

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

// The body as WinINet has it: each piece what it holds already, or the first bytes to come.
// Asked for no more than that, a read never waits for bytes the server has not sent, so the
// read's thread sees an abandonment at the server's next byte at the latest.
class InternetBody : public BodySource {
  public:
    InternetBody(WebRead& read, const WinInet& api, HINTERNET request)
        : read_(read), api_(api), request_(request) {}

    std::optional<std::size_t> read(std::span<std::uint8_t> into) override {
        DWORD available = 0;
        if (!read_.call([&] { return api_.dataAvailable(request_, &available, 0, 0); })
                 .value_or(FALSE)) {
            return std::nullopt;
        }
        if (available == 0) {
            return 0;
        }
        const auto wanted = DWORD(std::min<std::size_t>(available, into.size()));
        DWORD got = 0;
        if (!read_.call([&] { return api_.readFile(request_, into.data(), wanted, &got); })
                 .value_or(FALSE)) {
            return std::nullopt;  // a read that broke off gives what came until then
        }
        return got;
    }

  private:
    WebRead& read_;
    const WinInet& api_;
    HINTERNET request_;
};

// Every wait of the client for the server ends by the read's deadline.
void limitWaits(WebRead& read, const WinInet& api, HINTERNET request) {
    DWORD left = std::max<DWORD>(read.remaining(), 1);
    for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                               INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        read.call([&] { return api.setOption(request, option, &left, sizeof(left)); });
    }
}

// Where a redirecting answer sends the read, when it is to be followed.
std::optional<Text> redirectTarget(WebRead& read, const WinInet& api, HINTERNET request,
                                   const Text& address) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!read.call([&] {
                 return api.queryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER,
                                      &status, &size, nullptr);
             })
             .value_or(FALSE) ||
        !isRedirect(status)) {
        return std::nullopt;
    }
    char location[INTERNET_MAX_URL_LENGTH] = {};
    DWORD locationSize = sizeof(location);
    if (!read.call([&] {
                 return api.queryInfo(request, HTTP_QUERY_LOCATION, location, &locationSize,
                                      nullptr);
             })
             .value_or(FALSE)) {
        return std::nullopt;
    }
    char target[INTERNET_MAX_URL_LENGTH] = {};
    DWORD targetSize = sizeof(target);
    if (!api.combineUrl(address.c_str(), location, target, &targetSize, ICU_NO_ENCODE) ||
        !mayFollowRedirect(target)) {
        return std::nullopt;  // the answer of the redirect itself is the body
    }
    return Text(target);
}

// Reads the answer at the address into the read's body; the address it redirects to, when
// that is to be followed instead.
std::optional<Text> readOnce(WebRead& read, const WinInet& api, HINTERNET session,
                             const Text& address, bool mayRedirect) {
    const auto parsed = parseAddress(api, address);
    if (!parsed) {
        return std::nullopt;
    }
    const ReadHandle connection{read, read.call([&] {
                                    return api.connect(session, parsed->host.c_str(), parsed->port,
                                                       nullptr, nullptr, INTERNET_SERVICE_HTTP, 0,
                                                       0);
                                })};
    if (!connection) {
        return std::nullopt;
    }
    const char* acceptTypes[] = {"*/*", nullptr};
    // Always from the server: the local web cache is neither read nor written. Redirects are
    // followed here, where their number and their scheme are checked.
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                  INTERNET_FLAG_NO_AUTO_REDIRECT;
    if (parsed->secure) {
        flags |= INTERNET_FLAG_SECURE;
    }
    const ReadHandle request{read, read.call([&] {
                                 return api.openRequest(connection.get(), "GET",
                                                        parsed->pathAndQuery.c_str(), "HTTP/1.0",
                                                        nullptr, acceptTypes, flags, 0);
                             })};
    if (!request) {
        return std::nullopt;
    }
    limitWaits(read, api, request.get());
    if (!read.call([&] { return api.sendRequest(request.get(), nullptr, 0, nullptr, 0); })
             .value_or(FALSE)) {
        return std::nullopt;
    }
    if (mayRedirect) {
        if (auto target = redirectTarget(read, api, request.get(), address)) {
            return target;
        }
    }
    InternetBody body(read, api, request.get());
    readBody(body, [&read](ByteView piece) { return read.keepPiece(piece); });
    // The waiting side takes the body now: closing the request may take a while.
    read.finishBody();
    return std::nullopt;
}

}  // namespace

void fetchAnswer(WebRead& read, const WinInet& api, const Text& address) {
    const ReadHandle session{read, read.call([&] {
                                 return api.open(userAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                                                 nullptr, 0);
                             })};
    if (!session) {
        return;
    }
    Text next = address;
    for (int redirects = 0; read.remaining() > 0; ++redirects) {
        const auto target = readOnce(read, api, session.get(), next, redirects < maxRedirects);
        if (!target) {
            return;
        }
        next = *target;
    }
}

}  // namespace crumvex::win32
