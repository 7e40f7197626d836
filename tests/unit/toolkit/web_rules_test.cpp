/*
 * Checks two redirect rules: which addresses a redirect may lead to, and which HTTP status codes
 * count as redirects.
 */
#include "toolkit/internal/web_rules.h"

#include <gtest/gtest.h>

namespace crumvex {
namespace {

TEST(WebRules, FollowsRedirectsToWebAddressesOnly) {
    struct Case {
        const char* address;
        bool followed;
    };
    // Only http and https, in any letter case and with a host after the scheme, pass. A
    // scheme-relative address is refused.
    const Case cases[] = {
        {"http://im.example.net/pa", true},
        {"HTTPS://im.example.net/pa", true},
        {"file:///C:/windows/win.ini", false},
        {"ftp://im.example.net/pa", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"", false},
        {"//im.example.net/pa", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mayFollowRedirect(c.address), c.followed) << c.address;
    }
}

TEST(WebRules, KnowsTheStatusesThatRedirect) {
    for (const unsigned status : {301u, 302u, 303u, 307u, 308u}) {
        EXPECT_TRUE(isRedirect(status)) << status;
    }
    // These are the neighbours of the redirect codes, which stay out.
    for (const unsigned status : {200u, 300u, 304u, 305u, 306u, 404u, 0u}) {
        EXPECT_FALSE(isRedirect(status)) << status;
    }
}

}  // namespace
}  // namespace crumvex
