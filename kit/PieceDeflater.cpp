#include "kit/PieceDeflater.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "kit/Xxh64.h"

namespace kit {

namespace {

constexpr uint8_t ZLIB_HEADER[] = {0x78, 0x01};  // deflate, 32 KB window, fastest level
constexpr uint8_t LAST_BLOCK[] = {0x03, 0x00};   // an empty final block of fixed codes
constexpr int RAW_WINDOW = -15;                   // raw deflate: the header is written here
constexpr int MEMORY_LEVEL = 8;                   // as compress2 uses
constexpr size_t SUM_BYTES = 64;                  // the bytes the rolling sum holds

// The rolling sum's table: one fixed random word a byte value (splitmix64 from 0).
constexpr std::array<uint64_t, 256> gearTable() {
    std::array<uint64_t, 256> table{};
    uint64_t state = 0;
    for (auto& word : table) {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = z ^ (z >> 31);
    }
    return table;
}
constexpr std::array<uint64_t, 256> GEAR = gearTable();

} // namespace

// One deflate state, reset for each piece: made anew for each, its megabyte of room
// would be fresh pages to fault in every time.
class RawDeflateStream {
public:
    RawDeflateStream() {
        if (deflateInit2(&zs_, ByteArray::FASTEST, Z_DEFLATED, RAW_WINDOW, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::runtime_error("zlib compression failed");
    }
    ~RawDeflateStream() { deflateEnd(&zs_); }
    RawDeflateStream(const RawDeflateStream&) = delete;
    RawDeflateStream& operator=(const RawDeflateStream&) = delete;

    // The piece deflated alone, ending on a byte boundary (a sync flush) and not final.
    std::vector<uint8_t> deflate(const uint8_t* data, size_t size) {
        if (deflateReset(&zs_) != Z_OK) throw std::runtime_error("zlib compression failed");
        constexpr size_t FLUSH_ROOM = 16;  // the empty stored block a sync flush ends with, and spare
        std::vector<uint8_t> out(deflateBound(&zs_, static_cast<uLong>(size)) + FLUSH_ROOM);
        zs_.next_in = const_cast<Bytef*>(data);
        zs_.avail_in = static_cast<uInt>(size);
        zs_.next_out = out.data();
        zs_.avail_out = static_cast<uInt>(out.size());
        if (::deflate(&zs_, Z_SYNC_FLUSH) != Z_OK || zs_.avail_in != 0 || zs_.avail_out == 0)
            throw std::runtime_error("zlib compression failed");
        out.resize(out.size() - zs_.avail_out);
        return out;
    }

private:
    z_stream zs_{};
};

PieceDeflater::PieceDeflater() = default;
PieceDeflater::~PieceDeflater() = default;

size_t PieceDeflater::pieceEnd(const uint8_t* data, size_t from, size_t size) {
    const size_t last = std::min(size, from + MAX_PIECE);
    if (last - from <= MIN_PIECE) return last;
    // A byte's word is shifted out of the sum 64 bytes on: the sum at the shortest piece's
    // end needs only the bytes just before it.
    uint64_t sum = 0;
    for (size_t i = from + MIN_PIECE - SUM_BYTES; i < from + MIN_PIECE; ++i) sum = (sum << 1) + GEAR[data[i]];
    for (size_t i = from + MIN_PIECE; i < last; ++i) {
        if ((sum & PIECE_MASK) == 0) return i;
        sum = (sum << 1) + GEAR[data[i]];
    }
    return last;
}

const PieceDeflater::Piece* PieceDeflater::take(uint64_t key, const uint8_t* data, size_t size) {
    auto same = [&](const Piece& p) { return p.raw.size() == size && std::memcmp(p.raw.data(), data, size) == 0; };
    if (auto it = cut_.find(key); it != cut_.end()) return same(it->second) ? &it->second : nullptr;
    auto it = kept_.find(key);
    if (it == kept_.end() || !same(it->second)) return nullptr;
    return &cut_.insert(kept_.extract(it)).position->second;
}

void PieceDeflater::deflate(ByteArray& bytes) {
    const uint8_t* data = bytes.data();
    const size_t size = bytes.length();
    cut_.clear();
    std::vector<uint8_t>& out = out_;
    out.assign(std::begin(ZLIB_HEADER), std::end(ZLIB_HEADER));
    unsigned long adler = adler32(0, nullptr, 0);
    size_t pieces = 0, reused = 0;
    for (size_t from = 0; from < size; ++pieces) {
        const size_t end = pieceEnd(data, from, size), length = end - from;
        const uint64_t key = Xxh64::of(data + from, length);
        const Piece* piece = take(key, data + from, length);
        Piece made;
        if (piece) {
            ++reused;
        } else {
            if (!stream_) stream_ = std::make_unique<RawDeflateStream>();
            made = {{data + from, data + end}, stream_->deflate(data + from, length),
                    adler32(1, data + from, static_cast<uInt>(length))};
            auto [it, fresh] = cut_.try_emplace(key, std::move(made));
            piece = fresh ? &it->second : &made;  // a digest shared with unlike bytes: used once, not kept
        }
        out.insert(out.end(), piece->deflated.begin(), piece->deflated.end());
        adler = adler32_combine(adler, piece->adler, static_cast<z_off_t>(length));
        from = end;
    }
    out.insert(out.end(), std::begin(LAST_BLOCK), std::end(LAST_BLOCK));
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(adler >> shift));
    bytes.bytes().assign(out.begin(), out.end());  // into the buffer's own room, which its owner may keep
    bytes.setPosition(bytes.length());
    kept_.swap(cut_);
    cut_.clear();
    pieces_ = pieces;
    reused_ = reused;
}

} // namespace kit
