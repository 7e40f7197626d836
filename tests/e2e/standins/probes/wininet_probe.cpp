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

constexpr char agent[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr char acceptHeader[] = "Accept: */*";
constexpr DWORD flags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

using InternetHandle = crumvex::UniqueAny<crumvex::NullIsNone<HINTERNET, &InternetCloseHandle>>;

struct Options {
    bool versionOption = false;
    bool openRequest = false;
    DWORD timeoutMs = 0;
    std::string address;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version-option") {
            options.versionOption = true;
        } else if (argument == "--open-request") {
            options.openRequest = true;
        } else if (argument == "--timeout-ms" && i + 1 < argc) {
            options.timeoutMs = static_cast<DWORD>(std::strtoul(argv[++i], nullptr, 10));
        } else if (options.address.empty()) {
            options.address = argument;
        } else {
            return false;
        }
    }
    return !options.address.empty();
}

int fail(const char* what) {
    std::printf("%s failed, error %lu\n", what, GetLastError());
    return 1;
}

// The response of InternetOpenUrlA, the way the program asks.
InternetHandle openUrl(HINTERNET session, const std::string& address) {
    return InternetHandle(
        InternetOpenUrlA(session, address.c_str(), acceptHeader, DWORD(-1), flags, 0));
}

// The response of InternetConnectA + HttpOpenRequestA(..., "HTTP/1.0", ...) + HttpSendRequestA,
// for comparison. The connection handle must outlive the request.
InternetHandle openRequest(HINTERNET session, const std::string& address,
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
        HttpOpenRequestA(connection.get(), "GET", path, "HTTP/1.0", nullptr, nullptr, flags, 0));
    if (request && !HttpSendRequestA(request.get(), acceptHeader, DWORD(-1), nullptr, 0)) {
        return {};
    }
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: wininet_probe [--version-option | --open-request] "
                     "[--timeout-ms N] <address>\n");
        return 2;
    }
    const InternetHandle session(
        InternetOpenA(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session) {
        return fail("InternetOpenA");
    }
    if (options.versionOption) {
        HTTP_VERSION_INFO version{1, 0};
        if (!InternetSetOptionA(session.get(), INTERNET_OPTION_HTTP_VERSION, &version,
                                sizeof version)) {
            return fail("InternetSetOptionA(INTERNET_OPTION_HTTP_VERSION)");
        }
    }
    if (options.timeoutMs != 0) {
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT}) {
            InternetSetOptionA(session.get(), option, &options.timeoutMs, sizeof options.timeoutMs);
        }
    }
    InternetHandle connection;
    const InternetHandle response = options.openRequest
                                        ? openRequest(session.get(), options.address, connection)
                                        : openUrl(session.get(), options.address);
    if (!response) {
        return fail(options.openRequest ? "HttpSendRequestA" : "InternetOpenUrlA");
    }

    DWORD status = 0;
    DWORD statusSize = sizeof status;
    if (HttpQueryInfoA(response.get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status,
                       &statusSize, nullptr)) {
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
            return fail("InternetReadFile");
        }
        if (read == 0) {
            break;
        }
        body.append(buffer, read);
    }
    std::printf("body bytes %zu\n", body.size());
    return 0;
}
