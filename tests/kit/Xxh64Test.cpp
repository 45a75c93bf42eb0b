// The digest the build's list of files is written with: the published values of XXH64,
// and no byte of a file that can change without the digest changing.
#include "kit/Xxh64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

TEST(Xxh64, GivesThePublishedDigests) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "ef46db3751d8e999"},
        {"abc", "44bc2cf5ad770999"},
        {"Nobody inspects the spammish repetition", "fbcea83c8a378bf1"},  // a 32-byte stripe and a tail
        {"a", "d24ec4f1a98c6e5b"},
        {"abcd", "de0327b0d25d92cc"},  // a tail of exactly four
        {"0123456789abcdef0123456789abcdef0123", "c4255ba3d1af5461"},  // a stripe, then exactly four
        {"The quick brown fox jumps over the lazy dog", "0b242d361fda71bc"},  // a stripe, eight and three
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::Xxh64::hex(reinterpret_cast<const uint8_t*>(c.text), std::strlen(c.text)), c.digest) << c.text;
}

// Every byte counts, wherever it lies: in a stripe, in a tail of eight, of four or of one.
TEST(Xxh64, EveryByteChangesTheDigest) {
    constexpr size_t SIZE = 32 * 3 + 8 + 4 + 3;
    std::vector<uint8_t> bytes(SIZE);
    for (size_t i = 0; i < SIZE; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    std::set<uint64_t> seen{kit::Xxh64::of(bytes.data(), SIZE)};
    for (size_t i = 0; i < SIZE; ++i) {
        bytes[i] ^= 0x01;
        EXPECT_TRUE(seen.insert(kit::Xxh64::of(bytes.data(), SIZE)).second) << "byte " << i;
        bytes[i] ^= 0x01;
    }
}
