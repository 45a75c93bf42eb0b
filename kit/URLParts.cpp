/*
 * Has libcurl parse an address, then copies each part into a string of its own, so the result
 * outlives the parser's handle.
 */
#include "kit/URLParts.h"

#include <curl/curl.h>
#include <memory>

namespace kit {

namespace {

struct HandleFree {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};

// One part of a parsed address; empty when the address has none.
std::string part(CURLU* h, CURLUPart which) {
    char* text = nullptr;
    // With no flags, escapes stay as written ("a%20b" is not decoded), and a part that is absent
    // comes back as an error code, turned into "" here.
    if (curl_url_get(h, which, &text, 0) != CURLUE_OK || !text) return "";
    std::string out(text);
    curl_free(text);
    return out;
}

} // namespace

std::optional<URLParts> URLParts::parse(const std::string& url) {
    std::unique_ptr<CURLU, HandleFree> h(curl_url());
    // No flags here either: an address without a scheme, such as "example.com/a", is refused.
    if (!h || curl_url_set(h.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
    return URLParts{.scheme = part(h.get(), CURLUPART_SCHEME),
                    .user = part(h.get(), CURLUPART_USER),
                    .password = part(h.get(), CURLUPART_PASSWORD),
                    .host = part(h.get(), CURLUPART_HOST),
                    .zone = part(h.get(), CURLUPART_ZONEID),
                    .port = part(h.get(), CURLUPART_PORT),
                    .query = part(h.get(), CURLUPART_QUERY),
                    .fragment = part(h.get(), CURLUPART_FRAGMENT)};
}

} // namespace kit
