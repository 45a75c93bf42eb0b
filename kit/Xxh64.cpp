/*
 * Hashes a byte range with the xxHash library and spells the number out in hexadecimal.
 */
#include "kit/Xxh64.h"

#include <xxhash.h>

namespace kit {

namespace {
constexpr size_t HEX_DIGITS = 16;
}

uint64_t Xxh64::of(const uint8_t* data, size_t size) { return XXH64(data, size, 0); }

std::string Xxh64::hex(const uint8_t* data, size_t size) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    uint64_t h = of(data, size);
    std::string out(HEX_DIGITS, '0');
    // Fills from the last digit backwards, so 0x1F becomes fourteen zeros and "1f".
    for (size_t i = HEX_DIGITS; i-- > 0; h >>= 4) out[i] = DIGITS[h & 0xF];
    return out;
}

} // namespace kit
