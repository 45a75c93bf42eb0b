#pragma once
// The MD5 digest (RFC 1321) of bytes, written as 32 lower-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

class Md5 {
public:
    static std::string hex(std::string_view bytes);
    static std::string hex(const uint8_t* data, size_t size);
};

} // namespace kit
