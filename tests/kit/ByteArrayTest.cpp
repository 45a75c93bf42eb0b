/*
 * Checks a big-endian byte buffer by writing values, moving the position back to zero and reading
 * them in the same order, then by giving it short, damaged and oversized input. The failing cases
 * compare the bytes or the position with those before the call, since a failed read or uncompress
 * must change neither.
 */
#include "kit/ByteArray.h"

#include <gtest/gtest.h>

using kit::ByteArray;

TEST(ByteArray, RoundTripsEveryWidthBigEndian) {
    ByteArray b;
    b.writeByte(-5);
    b.writeByte(250);
    b.writeShort(-1234);
    b.writeShort(65000);
    b.writeInt(-123456789);
    b.writeUnsignedInt(0xDEADBEEF);
    b.writeFloat(1.5f);
    b.writeDouble(-2.25);
    b.writeUTF("héllo");
    // Two single bytes come first, so the short starts at index 2.
    EXPECT_EQ(b[2], 0xFB);  // -1234 = 0xFB2E, high byte first
    EXPECT_EQ(b[3], 0x2E);
    b.setPosition(0);
    EXPECT_EQ(b.readByte(), -5);
    EXPECT_EQ(b.readUnsignedByte(), 250);
    EXPECT_EQ(b.readShort(), -1234);
    EXPECT_EQ(b.readUnsignedShort(), 65000);
    EXPECT_EQ(b.readInt(), -123456789);
    EXPECT_EQ(b.readUnsignedInt(), 0xDEADBEEFu);
    EXPECT_EQ(b.readFloat(), 1.5f);
    EXPECT_EQ(b.readDouble(), -2.25);
    EXPECT_EQ(b.readUTF(), "héllo");
    EXPECT_EQ(b.bytesAvailable(), 0u);
}

TEST(ByteArray, ReadingPastTheEndThrowsAndConsumesNothing) {
    ByteArray b;
    b.writeShort(3);  // a UTF length of 3 with only one byte behind it
    b.writeByte('a');
    b.setPosition(0);
    EXPECT_THROW(b.readUTF(), kit::EOFError);
    EXPECT_EQ(b.position(), 0u);
    // Three bytes are left and an int takes four. The short read next still gives 3, so neither
    // failure moved the position.
    EXPECT_THROW(b.readInt(), kit::EOFError);
    EXPECT_EQ(b.readShort(), 3);
}

TEST(ByteArray, CompressRoundTripAndBadInputLeavesBytes) {
    ByteArray b;
    for (int i = 0; i < 1000; ++i) b.writeInt(i % 7);
    // compress and uncompress work on the buffer in place, so each level starts again from this
    // copy of 4000 bytes.
    ByteArray original = b;
    for (int level : {ByteArray::DEFAULT_LEVEL, ByteArray::FASTEST, ByteArray::SMALLEST}) {
        SCOPED_TRACE(level);
        b = original;
        b.compress(level);
        EXPECT_LT(b.length(), original.length());
        ASSERT_TRUE(b.uncompress());
        EXPECT_EQ(b, original);
    }

    ByteArray junk = ByteArray::fromString("not zlib at all");
    ByteArray copy = junk;
    EXPECT_FALSE(junk.uncompress());
    EXPECT_EQ(junk, copy);

    ByteArray truncated = original;
    truncated.compress();
    truncated.setLength(truncated.length() / 2);
    ByteArray cut = truncated;
    EXPECT_FALSE(truncated.uncompress());
    EXPECT_EQ(truncated, cut);

    ByteArray big = original;
    big.compress();
    ByteArray packed = big;
    EXPECT_FALSE(big.uncompress(100));  // larger than the cap
    EXPECT_EQ(big, packed);
}
