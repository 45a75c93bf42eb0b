#pragma once
// The MD5 digest (RFC 1321), written as 32 lower-case hexadecimal digits: of bytes held
// at once (hex), or of bytes fed a part at a time (a file read in pieces) through an
// instance: update() each part in order, then hex().
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace kit {

class Md5 {
public:
    static std::string hex(std::string_view bytes);
    static std::string hex(const uint8_t* data, size_t size);

    Md5();
    void update(const uint8_t* data, size_t size);
    // The digest of every part fed so far; the instance is done with after it.
    std::string hex();

private:
    struct Free {
        void operator()(evp_md_ctx_st* ctx) const;
    };
    std::unique_ptr<evp_md_ctx_st, Free> ctx_;
};

} // namespace kit
