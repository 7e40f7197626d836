/*
 * Looks up each WinINet export by name through the given binder and stores it as a typed function
 * pointer. Building a WinInet also gives every WinINet handle, through the shared handle kind, the
 * library's close function.
 */
#include "toolkit/win32/wininet_binding.h"

namespace crumvex::win32 {

namespace {

template <class Function>
Function bound(const WinInetBinder& bind, std::string_view exportName) {
    // Casts whatever address the binder gives for the name to the pointer type of the member being
    // set, here in the initialiser list.
    return reinterpret_cast<Function>(bind(exportName));
}

}  // namespace

WinInet::WinInet(const WinInetBinder& bind)
    : crackUrl(bound<decltype(crackUrl)>(bind, "InternetCrackUrlA")),
      combineUrl(bound<decltype(combineUrl)>(bind, "InternetCombineUrlA")),
      open(bound<decltype(open)>(bind, "InternetOpenA")),
      setOption(bound<decltype(setOption)>(bind, "InternetSetOptionA")),
      connect(bound<decltype(connect)>(bind, "InternetConnectA")),
      openRequest(bound<decltype(openRequest)>(bind, "HttpOpenRequestA")),
      sendRequest(bound<decltype(sendRequest)>(bind, "HttpSendRequestA")),
      queryInfo(bound<decltype(queryInfo)>(bind, "HttpQueryInfoA")),
      dataAvailable(bound<decltype(dataAvailable)>(bind, "InternetQueryDataAvailable")),
      readFile(bound<decltype(readFile)>(bind, "InternetReadFile")) {
    // Set on the handle kind itself, not on this object, so every handle of that kind closes
    // through it, and each construction assigns it again.
    WinInetHandleKind::closeFunction =
        bound<WinInetHandleKind::CloseFunction>(bind, "InternetCloseHandle");
}

}  // namespace crumvex::win32
