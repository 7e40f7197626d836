/*
 * Parses whole numbers from program texts by strtoll-like rules and clamps them to 32 bits. It
 * also decides what an entry field holds after a keystroke or paste. entryResult splices the
 * entered text over the selection. It returns nothing when the result may stand as typed, and
 * otherwise the number rewritten.
 */
#include "toolkit/whole_number.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace crumvex {

namespace {

bool isBlank(char c) {
    // Tab through carriage return, with the space, are the C locale's white space.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads like the C library's strtoll: a value beyond 64 bits stays at the 64-bit limit.
std::int64_t readInteger64(const Text& text) {
    auto at = text.begin();
    while (at != text.end() && isBlank(*at)) {
        ++at;
    }
    bool negative = false;
    // Only one sign is taken; a second one ends the digits, so "--5" reads as 0.
    if (at != text.end() && (*at == '-' || *at == '+')) {
        negative = *at == '-';
        ++at;
    }
    constexpr auto limit = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    // The negative ceiling is one more than the positive one, so -9223372036854775808 reads
    // exactly.
    const std::uint64_t ceiling = negative ? std::uint64_t(limit) + 1 : std::uint64_t(limit);
    for (; at != text.end() && isDigit(*at); ++at) {
        const unsigned digit = unsigned(*at - '0');
        // (ceiling - digit) / 10 is the largest magnitude that can still take this digit. Past it,
        // magnitude sticks at the ceiling, and every later digit keeps it there.
        magnitude = magnitude > (ceiling - digit) / 10 ? ceiling : magnitude * 10 + digit;
    }
    if (!negative) {
        return std::int64_t(magnitude);
    }
    // Negating the ceiling, 2^63, would overflow int64, so it maps straight to the minimum.
    return magnitude == ceiling ? std::numeric_limits<std::int64_t>::min()
                                : -std::int64_t(magnitude);
}

}  // namespace

bool keepsTypedCharacter(unsigned code) {
    // Codes below 32 are control keys such as backspace and pass through. Besides them, only
    // digits and the minus sign are kept.
    return code < 32 || code == '-' || (code >= '0' && code <= '9');
}

std::int32_t readWholeNumber(const Text& text) {
    return std::int32_t(std::clamp<std::int64_t>(readInteger64(text),
                                                 std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

Text rewriteWholeNumber(const Text& text) {
    const std::int32_t value = readWholeNumber(text);
    // Zero, including text with no digits such as "abc", is rewritten as the empty text.
    return value == 0 ? Text{} : std::to_string(value);
}

std::optional<Text> entryResult(std::string_view text, std::size_t selectionStart,
                                std::size_t selectionEnd, std::string_view entered) {
    // Selection bounds are clamped to the text, and an end before the start becomes the start: in
    // "123", a selection from 5 to 1 becomes 3 to 3.
    const std::size_t start = std::min(selectionStart, text.size());
    const std::size_t end = std::clamp(selectionEnd, start, text.size());
    Text composed;
    composed.reserve(text.size() - (end - start) + entered.size());
    composed.append(text.substr(0, start)).append(entered).append(text.substr(end));
    const std::int64_t value = readInteger64(composed);
    const bool inRange = value >= std::numeric_limits<std::int32_t>::min() &&
                         value <= std::numeric_limits<std::int32_t>::max();
    // Otherwise the text is rewritten: "3000000000" is beyond 32 bits and becomes "2147483647".
    if (composed.size() <= longestEnteredText && inRange) {
        return std::nullopt;
    }
    return rewriteWholeNumber(composed);
}

}  // namespace crumvex
