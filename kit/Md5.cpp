/*
 * Hashes the bytes in one call to OpenSSL's EVP interface and spells the digest out, two digits a
 * byte; both overloads end in the pointer one.
 */
#include "kit/Md5.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace kit {

namespace {

[[noreturn]] void unavailable() { throw std::runtime_error("MD5 is not available"); }

std::string toHex(const unsigned char* digest, unsigned len) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(len * 2);
    for (unsigned i = 0; i < len; ++i) {
        out += digits[digest[i] >> 4];
        out += digits[digest[i] & 15];
    }
    return out;
}

} // namespace

std::string Md5::hex(std::string_view bytes) {
    return hex(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Md5::hex(const uint8_t* data, size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // Any result but 1 means that no digest was made, so it throws rather than return text from an
    // unset buffer.
    if (EVP_Digest(data, size, digest, &len, EVP_md5(), nullptr) != 1) unavailable();
    return toHex(digest, len);
}

} // namespace kit
