#pragma once
// What the web read does with a server that sends it elsewhere, how long it and the decoding of
// its answer take, and how many reads the platform may still hold.

#include <cstddef>
#include <string_view>

namespace crumvex {

// The whole read, from the request to the last byte of the body: a stranger's server must not
// hold the GUI thread, and with it the cleaning service, for longer. A pause of the server's
// anywhere within it (before its first byte, inside the answer's head or its body) is no reason
// to give up: a first byte after a second or three is common on mobile networks and far away.
inline constexpr unsigned webReadBudgetMilliseconds = 4000;

// What the decoding of the bytes that came may take beside: however the picture is made, the
// window shows by then.
inline constexpr unsigned pictureDecodeBudgetMilliseconds = 1000;

// Reads the platform still holds after their time (Wine's WinINet does not let go of a call
// reading an answer's head when its handle is closed) that may be left at a time. A read asked
// for while this many are left waits for one of them to end this long at most, and is not made
// if none does: the window never waits long for what the platform holds.
inline constexpr std::size_t maxLingeringReads = 2;
inline constexpr unsigned lingeringReadWaitMilliseconds = 1000;

// Redirects followed in one read; a chain longer than this ends the read with the last answer.
inline constexpr int maxRedirects = 5;

// The statuses that send the client to the Location header's address.
constexpr bool isRedirect(unsigned status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Only web addresses are followed: never a file, or any other scheme the client knows.
bool mayFollowRedirect(std::string_view address);

}  // namespace crumvex
