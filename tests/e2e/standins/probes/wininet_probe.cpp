// Fetches one address through WinINet the way the program fetches its image, and prints what
// came back. With the prefix's proxy pointed at presence_server.py, the server's requests.log
// then shows exactly what WinINet sends.
//
//   wininet_probe.exe [--version-option | --open-request] [--timeout-ms N] <address>
//
// By default: InternetOpenA with the program's agent and INTERNET_OPEN_TYPE_PRECONFIG, then
// InternetOpenUrlA with "Accept: */*" and RELOAD | NO_CACHE_WRITE | PRAGMA_NOCACHE.
//   --version-option  first sets INTERNET_OPTION_HTTP_VERSION to 1.0 on the session
//   --open-request    uses InternetConnectA + HttpOpenRequestA(..., "HTTP/1.0", ...) instead
//   --timeout-ms N    sets the connect, send and receive timeouts (WinINet's own otherwise)
// Exit code 0 when a response arrived and its body was read to the end, 1 otherwise.
#include <windows.h>
#include <wininet.h>

#include "common/win32_handles.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr char kAgent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr char kAcceptHeader[] = "Accept: */*";
constexpr DWORD kFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

using InternetHandle = crumvex::UniqueAny<crumvex::NullIsNone<HINTERNET, &InternetCloseHandle>>;

struct Options {
    bool version_option = false;
    bool open_request = false;
    DWORD timeout_ms = 0;
    std::string address;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version-option") {
            options.version_option = true;
        } else if (argument == "--open-request") {
            options.open_request = true;
        } else if (argument == "--timeout-ms" && i + 1 < argc) {
            options.timeout_ms = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        } else if (options.address.empty()) {
            options.address = argument;
        } else {
            return false;
        }
    }
    return !options.address.empty();
}

int Fail(const char* what) {
    std::printf("%s failed, error %lu\n", what, GetLastError());
    return 1;
}

// The response of InternetOpenUrlA, the way the program asks.
InternetHandle OpenUrl(HINTERNET session, const std::string& address) {
    return InternetHandle(
        InternetOpenUrlA(session, address.c_str(), kAcceptHeader, DWORD(-1), kFlags, 0));
}

// The response of InternetConnectA + HttpOpenRequestA(..., "HTTP/1.0", ...) + HttpSendRequestA,
// for comparison. The connection handle must outlive the request.
InternetHandle OpenRequest(HINTERNET session, const std::string& address,
                           InternetHandle& connection) {
    char host[256] = {};
    char path[2048] = {};
    URL_COMPONENTSA parts{};
    parts.dwStructSize = sizeof parts;
    parts.lpszHostName = host;
    parts.dwHostNameLength = sizeof host;
    parts.lpszUrlPath = path;
    parts.dwUrlPathLength = sizeof path;
    if (!InternetCrackUrlA(address.c_str(), 0, 0, &parts)) {
        return {};
    }
    connection.reset(InternetConnectA(session, host, parts.nPort, nullptr, nullptr,
                                      INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) {
        return {};
    }
    InternetHandle request(
        HttpOpenRequestA(connection.get(), "GET", path, "HTTP/1.0", nullptr, nullptr, kFlags, 0));
    if (request && !HttpSendRequestA(request.get(), kAcceptHeader, DWORD(-1), nullptr, 0)) {
        return {};
    }
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: wininet_probe [--version-option | --open-request] "
                     "[--timeout-ms N] <address>\n");
        return 2;
    }
    const InternetHandle session(
        InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) {
        return Fail("InternetOpenA");
    }
    if (options.version_option) {
        HTTP_VERSION_INFO version{1, 0};
        if (!InternetSetOptionA(session.get(), INTERNET_OPTION_HTTP_VERSION, &version,
                                sizeof version)) {
            return Fail("InternetSetOptionA(INTERNET_OPTION_HTTP_VERSION)");
        }
    }
    if (options.timeout_ms != 0) {
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT}) {
            InternetSetOptionA(session.get(), option, &options.timeout_ms,
                               sizeof options.timeout_ms);
        }
    }
    InternetHandle connection;
    const InternetHandle response = options.open_request
                                        ? OpenRequest(session.get(), options.address, connection)
                                        : OpenUrl(session.get(), options.address);
    if (!response) {
        return Fail(options.open_request ? "HttpSendRequestA" : "InternetOpenUrlA");
    }

    DWORD status = 0;
    DWORD status_size = sizeof status;
    if (HttpQueryInfoA(response.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                       &status_size, nullptr)) {
        std::printf("status %lu\n", status);
    } else {
        std::printf("no status (HttpQueryInfoA error %lu)\n", GetLastError());
    }

    std::string body;
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!InternetReadFile(response.get(), buffer, sizeof buffer, &read)) {
            std::printf("body bytes %zu (read stopped early)\n", body.size());
            return Fail("InternetReadFile");
        }
        if (read == 0) {
            break;
        }
        body.append(buffer, read);
    }
    std::printf("body bytes %zu\n", body.size());
    return 0;
}
