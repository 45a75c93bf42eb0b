#include "kit/Xxh64.h"

#include <bit>

namespace kit {

namespace {

constexpr uint64_t P1 = 0x9E3779B185EBCA87ull, P2 = 0xC2B2AE3D27D4EB4Full, P3 = 0x165667B19E3779F9ull,
                   P4 = 0x85EBCA77C2B2AE63ull, P5 = 0x27D4EB2F165667C5ull;
constexpr size_t STRIPE = 32, LANE = 8, HALF_LANE = 4, HEX_DIGITS = 16;

// The bytes as the little-endian number they spell, whatever the machine's order (a
// compiler makes one load of it where the machine is little-endian).
template <typename Word>
Word readLittle(const uint8_t* p) {
    Word v = 0;
    for (size_t i = 0; i < sizeof(Word); ++i) v |= static_cast<Word>(p[i]) << (8 * i);
    return v;
}

uint64_t read64(const uint8_t* p) { return readLittle<uint64_t>(p); }
uint32_t read32(const uint8_t* p) { return readLittle<uint32_t>(p); }

uint64_t round(uint64_t acc, uint64_t input) { return std::rotl(acc + input * P2, 31) * P1; }

uint64_t mergeRound(uint64_t acc, uint64_t lane) { return (acc ^ round(0, lane)) * P1 + P4; }

uint64_t avalanche(uint64_t h) {
    h = (h ^ (h >> 33)) * P2;
    h = (h ^ (h >> 29)) * P3;
    return h ^ (h >> 32);
}

} // namespace

uint64_t Xxh64::of(const uint8_t* p, size_t size) {
    const uint8_t* end = p + size;
    uint64_t h;
    if (size >= STRIPE) {
        uint64_t v1 = P1 + P2, v2 = P2, v3 = 0, v4 = 0 - P1;
        for (; end - p >= static_cast<ptrdiff_t>(STRIPE); p += STRIPE) {
            v1 = round(v1, read64(p));
            v2 = round(v2, read64(p + LANE));
            v3 = round(v3, read64(p + 2 * LANE));
            v4 = round(v4, read64(p + 3 * LANE));
        }
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
        for (uint64_t v : {v1, v2, v3, v4}) h = mergeRound(h, v);
    } else {
        h = P5;
    }
    h += size;
    for (; end - p >= static_cast<ptrdiff_t>(LANE); p += LANE) h = std::rotl(h ^ round(0, read64(p)), 27) * P1 + P4;
    if (end - p >= static_cast<ptrdiff_t>(HALF_LANE)) {
        h = std::rotl(h ^ (read32(p) * P1), 23) * P2 + P3;
        p += HALF_LANE;
    }
    for (; p < end; ++p) h = std::rotl(h ^ (*p * P5), 11) * P1;
    return avalanche(h);
}

std::string Xxh64::hex(const uint8_t* data, size_t size) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    uint64_t h = of(data, size);
    std::string out(HEX_DIGITS, '0');
    for (size_t i = HEX_DIGITS; i-- > 0; h >>= 4) out[i] = DIGITS[h & 0xF];
    return out;
}

} // namespace kit
