#pragma once
// Bytes that do not compress: a fixed linear congruential stream, the same on every run.
#include <cstdint>
#include <string>

inline std::string noise(size_t n) {
    std::string s(n, '\0');
    uint32_t seed = 7;
    for (char& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = char(seed >> 24);
    }
    return s;
}
