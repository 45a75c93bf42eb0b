#pragma once
// What one HTTP request sends: address, method, body with its content type, the
// cookie header, and how long it may take; and what is done with its reply before a
// frame sees it.
#include <functional>
#include <string>

#include "kit/ByteArray.h"

namespace kit {

struct URLRequest {
    URLRequest() = default;
    explicit URLRequest(std::string address) : url(std::move(address)) {}

    std::string url;
    std::string method = "GET";   // "GET" or "POST"
    std::string contentType;      // sent when not empty
    ByteArray data;               // the body of a POST
    std::string cookieString;     // sent as the Cookie header when not empty
    double timeoutSeconds = 30;   // the whole transfer, connection included
    // Work on a reply's body that no frame should wait for (taking a large reply apart
    // and inflating it, say): run on the transfer thread once a reply has come whole,
    // before its end reaches the main thread; what it returns becomes the body. It must
    // touch nothing but the bytes it is given and what it holds itself. Empty: the body
    // as it came.
    std::function<ByteArray(ByteArray&&)> prepareReply;
};

} // namespace kit
