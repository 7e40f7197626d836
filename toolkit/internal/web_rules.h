#pragma once
// What the web read does with a server that sends it elsewhere, and how long it waits.

#include <string_view>

namespace crumvex {

// The whole read, from the request to the last byte of the body: a stranger's server must not
// hold the GUI thread, and with it the cleaning service, for longer. Decoding the picture and
// showing the window fit in the rest of five seconds.
inline constexpr unsigned webReadBudgetMilliseconds = 4000;

// Redirects followed in one read; a chain longer than this ends the read with the last answer.
inline constexpr int maxRedirects = 5;

// The statuses that send the client to the Location header's address.
constexpr bool isRedirect(unsigned status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Only web addresses are followed: never a file, or any other scheme the client knows.
bool mayFollowRedirect(std::string_view address);

}  // namespace crumvex
