/*
 * Scans a reply's cookie entries for the session name and builds the name=value text to send back,
 * provided the value passes the character and length check.
 */
#include "tessary/SessionCookie.h"

#include <algorithm>

namespace tessary {

namespace {
constexpr size_t VALUE_OFFSET = 10;  // the 9-letter name and one separator
constexpr unsigned char FIRST_VISIBLE = 0x21, LAST_VISIBLE = 0x7E;
} // namespace

bool SessionCookie::acceptable(const std::string& value) {
    return value.size() <= MAX_VALUE_BYTES && std::all_of(value.begin(), value.end(), [](unsigned char c) {
               return c >= FIRST_VISIBLE && c <= LAST_VISIBLE && c != ';';
           });
}

SessionCookie::Capture SessionCookie::capture(const std::vector<std::string>& entries) {
    Capture result;
    for (const auto& entry : entries) {
        size_t at = entry.find(NAME);
        // Guarantees that substr starts no later than the entry's end, where it would otherwise
        // throw.
        if (at == std::string::npos || at + VALUE_OFFSET > entry.size()) continue;
        std::string value = entry.substr(at + VALUE_OFFSET);
        // Returning here also drops a value taken from an earlier entry.
        if (!acceptable(value)) return {Outcome::Refused, ""};
        result = {Outcome::Taken, std::string(NAME) + "=" + value};
    }
    return result;
}

} // namespace tessary
