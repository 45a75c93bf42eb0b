#include "kit/PieceDeflater.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/ByteArray.h"

using kit::ByteArray;
using kit::PieceDeflater;

namespace {

// Bytes like a saved game's: runs of repeated 4-byte cells broken by noise, so that some
// stretches cut where their bytes say and others run to the longest piece.
std::vector<uint8_t> gameLike(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> out;
    while (out.size() < size) {
        const uint32_t cell = random();
        const size_t run = random() % 2000;
        for (size_t i = 0; i < run && out.size() < size; ++i)
            for (int shift = 24; shift >= 0 && out.size() < size; shift -= 8) out.push_back(uint8_t(cell >> shift));
        for (size_t i = random() % 300; i > 0 && out.size() < size; --i) out.push_back(uint8_t(random()));
    }
    return out;
}

ByteArray deflated(PieceDeflater& deflater, const std::vector<uint8_t>& raw) {
    ByteArray b(raw);
    deflater.deflate(b);
    return b;
}

std::vector<uint8_t> inflated(ByteArray b) {
    if (!b.uncompress()) ADD_FAILURE() << "the stream did not inflate";
    return b.bytes();
}

} // namespace

// What goes in comes out of zlib's own inflating, whole, from a fresh deflater and from
// one that holds another buffer's pieces.
TEST(PieceDeflater, InflatesBackToItsInputAtEverySize) {
    struct Case {
        std::string name;
        std::vector<uint8_t> raw;
    };
    const std::vector<Case> cases{
        {"empty", {}},
        {"one byte", {42}},
        {"less than a piece", gameLike(PieceDeflater::MIN_PIECE - 1, 1)},
        {"one byte over and over, cut at the longest", std::vector<uint8_t>(3 * PieceDeflater::MAX_PIECE + 7, 0xAB)},
        {"megabytes of game", gameLike(3u << 20, 2)},
    };
    PieceDeflater warm;
    deflated(warm, gameLike(1u << 20, 3));
    for (const auto& c : cases) {
        PieceDeflater fresh;
        EXPECT_EQ(inflated(deflated(fresh, c.raw)), c.raw) << c.name;
        EXPECT_EQ(inflated(deflated(warm, c.raw)), c.raw) << c.name << ", after other pieces";
    }
}

// The autosave's case: a stream read again after a change in its middle and bytes put in
// near its start. The pieces untouched are taken from the last call; the stream is byte
// for byte the one a fresh deflater makes, and reads back whole.
TEST(PieceDeflater, TakesTheUnchangedPiecesAndMakesTheSameStream) {
    PieceDeflater deflater;
    std::vector<uint8_t> raw = gameLike(2u << 20, 4);
    deflated(deflater, raw);
    raw[raw.size() / 2] ^= 0xFF;
    raw.insert(raw.begin() + 1000, 100, 7);
    const ByteArray again = deflated(deflater, raw);
    EXPECT_GT(deflater.pieces(), 8u);
    EXPECT_GE(deflater.reused(), deflater.pieces() - 4);  // the two changed pieces, and the cut moved at most once each
    EXPECT_LT(deflater.reused(), deflater.pieces());

    PieceDeflater fresh;
    EXPECT_EQ(deflated(fresh, raw).bytes(), again.bytes());
    EXPECT_EQ(fresh.reused(), 0u);
    EXPECT_EQ(inflated(again), raw);
}

// Autosave after autosave, each after a little play: every one takes from the one before
// all but the pieces that changed, not every other one (what a call took from the last, it
// keeps for the next as much as what it deflated).
TEST(PieceDeflater, EveryCallKeepsWhatItTookForTheNext) {
    PieceDeflater deflater;
    std::vector<uint8_t> raw = gameLike(4u << 20, 6);
    deflated(deflater, raw);
    for (size_t autosave = 2; autosave <= 5; ++autosave) {
        SCOPED_TRACE(autosave);
        raw[raw.size() / autosave] ^= 0xFF;  // one cell changed
        deflated(deflater, raw);
        EXPECT_GE(deflater.pieces(), 8u);
        EXPECT_GE(deflater.reused(), deflater.pieces() - 2);  // the changed piece, and the cut moved at most once
    }
}

// One piece twice in a buffer, the second taken from the first within the same call.
TEST(PieceDeflater, APieceThatComesTwiceInOneBufferReadsBackTwice) {
    std::vector<uint8_t> raw = gameLike(1u << 20, 5);
    raw.insert(raw.end(), raw.begin(), raw.end());
    PieceDeflater deflater;
    EXPECT_EQ(inflated(deflated(deflater, raw)), raw);
    EXPECT_GT(deflater.reused(), 0u);
}
