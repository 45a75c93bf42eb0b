#pragma once
// An address taken apart by the parser the transfers themselves use (libcurl's), so that
// a check of its host is a check of where a transfer goes. Numbers are written as the
// transfer reads them: "http://127.1" has the host "127.0.0.1", while "127.0.0.08",
// which is no number, stays a name to look up. A part the address does not have is
// empty; an address the parser refuses gives none at all.
#include <optional>
#include <string>

namespace kit {

struct URLParts {
    std::string scheme;    // lower case
    std::string user, password;
    std::string host;      // as the transfer connects to it: an IPv6 address in brackets
    std::string zone;      // the zone of an IPv6 address ("eth0" of "[fe80::1%25eth0]")
    std::string port;      // as written, empty for the scheme's own
    std::string query, fragment;

    static std::optional<URLParts> parse(const std::string& url);
};

} // namespace kit
