#pragma once
// Deflates a buffer in place into one zlib stream (RFC 1950, zlib's fastest level), as
// ByteArray::compress(FASTEST) does and readable wherever that is (ByteArray::uncompress,
// CompressedFile), but in pieces: the buffer is cut where its own bytes say (a rolling sum
// of the last few dozen bytes), each piece deflated alone, and a piece that the last call
// already deflated is taken from it instead of deflated again: for a state of megabytes
// written again and again with little changed between two writes. The cut follows the
// bytes, so a piece that moved still matches.
//
// The stream depends on the input alone, never on what an earlier call kept. The deflater
// keeps the last call's pieces (their bytes and their deflated bytes) until the next call;
// its owner keeps it for as long as it wants them. Throws std::runtime_error when zlib
// fails, the buffer left as it was.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "kit/ByteArray.h"

namespace kit {

class RawDeflateStream;

class PieceDeflater {
public:
    PieceDeflater();
    ~PieceDeflater();
    PieceDeflater(const PieceDeflater&) = delete;
    PieceDeflater& operator=(const PieceDeflater&) = delete;

    // Where a piece may end: never before MIN_PIECE bytes, always at MAX_PIECE, and between
    // them where the rolling sum's low bits are all clear (one place in PIECE_MASK + 1).
    static constexpr size_t MIN_PIECE = 16u << 10, MAX_PIECE = 256u << 10;
    static constexpr uint64_t PIECE_MASK = (64u << 10) - 1;

    void deflate(ByteArray& bytes);
    // The pieces the last call cut, and how many of them it took from the call before.
    size_t pieces() const { return pieces_; }
    size_t reused() const { return reused_; }

private:
    struct Piece {
        std::vector<uint8_t> raw, deflated;
        unsigned long adler = 0;
    };
    static size_t pieceEnd(const uint8_t* data, size_t from, size_t size);
    // The piece of these bytes already cut in this call or kept from the last (moved into
    // this call's), or null.
    const Piece* take(uint64_t key, const uint8_t* data, size_t size);

    std::unordered_map<uint64_t, Piece> kept_;  // the last call's pieces, by the digest of their bytes
    std::unordered_map<uint64_t, Piece> cut_;   // this call's, while it runs
    std::vector<uint8_t> out_;                  // the stream as it is made, its room kept
    std::unique_ptr<RawDeflateStream> stream_;  // zlib's state, made on the first piece deflated and kept
    size_t pieces_ = 0, reused_ = 0;
};

} // namespace kit
