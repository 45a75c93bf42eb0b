/*
 * Checks kit::Md5::hex against known digests, from the empty text to 80 digits, which exceed MD5's
 * 64-byte block and so test carrying the state from one block to the next.
 */
#include "kit/Md5.h"

#include <gtest/gtest.h>

TEST(Md5, KnownDigestsInLowerCaseHex) {
    // RFC 1321's test suite, and a UTF-8 text.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (auto [in, out] : cases) EXPECT_EQ(kit::Md5::hex(in), out) << in;
}
