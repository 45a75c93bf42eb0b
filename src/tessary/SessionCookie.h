#pragma once
// The session the server hands out in its cookies, as the client takes it: from each
// reply cookie entry that carries the name "PHPSESSID", the text beginning one
// separator after the name and running to the end of the entry; the last such entry
// wins. The value goes back to the server in the Cookie header of every later
// request, so it must be something that header can carry: visible ASCII without ";",
// at most MAX_VALUE_BYTES long. A reply with any other value is refused whole: nothing
// of it is kept.
#include <optional>
#include <string>
#include <vector>

namespace tessary {

class SessionCookie {
public:
    static constexpr const char* NAME = "PHPSESSID";
    // Far above the longest session id a server makes (256 characters).
    static constexpr size_t MAX_VALUE_BYTES = 256;

    enum class Outcome { None, Taken, Refused };
    struct Capture {
        Outcome outcome = Outcome::None;
        std::string cookie;  // "PHPSESSID=" and the value, when taken
    };
    // What a reply's cookie entries ("name=value" each, in the order they came) say.
    static Capture capture(const std::vector<std::string>& entries);
    // Whether a value may be sent back as it is.
    static bool acceptable(const std::string& value);
};

} // namespace tessary
