/*
 * Decides from the address text alone whether a redirect may be followed.
 */
#include "toolkit/internal/web_rules.h"

#include <algorithm>
#include <cctype>

namespace crumvex {

bool mayFollowRedirect(std::string_view address) {
    const auto startsWith = [address](std::string_view scheme) {
        return address.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), address.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

}  // namespace crumvex
