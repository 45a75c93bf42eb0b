#pragma once
// What one HTTP request sends: address, method, body with its content type, the
// cookie header, and how long it may take.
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
};

} // namespace kit
