#pragma once
// The 64-bit XXH64 digest of bytes (seed 0), written as 16 lower-case hexadecimal digits:
// a fast check that a file is what was written, some ten times as fast as MD5, for files
// read as the game starts. It guards against damage, not against someone who means harm:
// whoever can change the game's files can change their list too. Computed by the xxHash
// library, whose XXH64 gives these very digests.
#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

class Xxh64 {
public:
    static uint64_t of(const uint8_t* data, size_t size);
    static std::string hex(const uint8_t* data, size_t size);
};

} // namespace kit
