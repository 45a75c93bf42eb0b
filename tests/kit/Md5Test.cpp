#include "kit/Md5.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(Md5, AFileFedInPiecesDigestsAsWhole) {
    std::string bytes(300000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    for (size_t piece : {size_t(1), size_t(63), size_t(64), size_t(65536), bytes.size()}) {
        kit::Md5 md5;
        for (size_t at = 0; at < bytes.size(); at += piece) {
            const size_t n = std::min(piece, bytes.size() - at);
            md5.update(reinterpret_cast<const uint8_t*>(bytes.data() + at), n);
        }
        EXPECT_EQ(md5.hex(), kit::Md5::hex(bytes)) << "pieces of " << piece;
    }
    EXPECT_EQ(kit::Md5().hex(), kit::Md5::hex("")) << "nothing fed";
}
