#include "toolkit/win32/web_reads.h"

#include <windows.h>

#include <algorithm>

#include "toolkit/internal/web_rules.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32/web_read.h"

namespace crumvex::win32 {

namespace {

// The bytes' picture, if the decoding ends within its own time.
std::optional<picture::Picture> decodeWithinBudget(const Bytes& body) {
    const ULONGLONG deadline = GetTickCount64() + pictureDecodeBudgetMilliseconds;
    auto decoded =
        picture::decodePicture(body, [deadline] { return GetTickCount64() >= deadline; });
    if (decoded) {
        picture::premultiply(*decoded);
    }
    return decoded;
}

}  // namespace

// The reads left run on: their threads hold what they use, and the end of the process does not
// wait for them.
WebReads::~WebReads() = default;

std::optional<picture::Picture> WebReads::readPicture(Toolkit& toolkit, const Text& address) {
    const WinInet api([&toolkit](std::string_view name) {
        return toolkit.externalFunction(winInetLibrary, name);
    });
    // From the request on: binding WinINet, the first time, is the program's own work.
    const ULONGLONG deadline = GetTickCount64() + webReadBudgetMilliseconds;
    forgetEnded();
    if (!awaitPlace(std::min(deadline, GetTickCount64() + lingeringReadWaitMilliseconds))) {
        return std::nullopt;
    }
    const auto read = WebRead::start(api, address, deadline);
    if (!read) {
        return std::nullopt;
    }
    const Bytes body = read->awaitBody();
    if (!read->ended()) {
        lingering_.push_back(read);
    }
    return decodeWithinBudget(body);
}

void WebReads::forgetEnded() {
    std::erase_if(lingering_, [](const auto& read) { return read->ended(); });
}

bool WebReads::awaitPlace(ULONGLONG deadline) {
    while (lingering_.size() >= maxLingeringReads) {
        std::vector<HANDLE> ends;
        for (const auto& read : lingering_) {
            ends.push_back(read->endedEvent());
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline || WaitForMultipleObjects(DWORD(ends.size()), ends.data(), FALSE,
                                                      DWORD(deadline - now)) >= ends.size()) {
            return false;  // none ended in time
        }
        forgetEnded();
    }
    return true;
}

}  // namespace crumvex::win32
