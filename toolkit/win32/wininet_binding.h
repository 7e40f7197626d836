#pragma once
// WinINet as the web read uses it: its functions, bound when the first read needs them (it is
// no library every process has loaded), and the owner of its handles.

#include <windows.h>
// After windows.h, which it needs.
#include <wininet.h>

#include <functional>
#include <string_view>

#include "toolkit/automation_role.h"
#include "common/win32_handles.h"

namespace crumvex::win32 {

inline constexpr const char* winInetLibrary = "wininet.dll";

// A WinINet handle, closed by the library's InternetCloseHandle once WinINet has been bound.
struct WinInetHandles {};
using WinInetHandleKind = BoundCloseNullIsNone<HINTERNET, WinInetHandles>;
using UniqueInternetHandle = UniqueAny<WinInetHandleKind>;

// Binds an export of wininet.dll, from the system folder only.
using WinInetBinder = std::function<ExternalAddress(std::string_view exportName)>;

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

    // Also gives the handle kind its close function.
    explicit WinInet(const WinInetBinder& bind);
};

}  // namespace crumvex::win32
