// The cookies of a reply from the online host (entries one a line, as the URL loader
// gives them): the session the client takes from them is refused, or is one it can
// send back in a Cookie header as it is.
#include <cstdlib>
#include <string>
#include <vector>

#include "tessary/SessionCookie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tessary::SessionCookie;
    std::vector<std::string> entries(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n')
            entries.emplace_back();
        else
            entries.back() += static_cast<char>(data[i]);
    }
    auto capture = SessionCookie::capture(entries);
    if (capture.outcome != SessionCookie::Outcome::Taken) return 0;
    const std::string prefix = std::string(SessionCookie::NAME) + "=";
    if (capture.cookie.compare(0, prefix.size(), prefix) != 0) std::abort();
    std::string value = capture.cookie.substr(prefix.size());
    if (value.size() > SessionCookie::MAX_VALUE_BYTES) std::abort();
    for (unsigned char c : value)
        if (c < 0x21 || c > 0x7E || c == ';') std::abort();  // a header break or another cookie
    return 0;
}
