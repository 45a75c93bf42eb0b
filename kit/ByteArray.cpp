/*
 * Reads and writes big-endian values at one cursor in a growable byte buffer, and packs or unpacks
 * the whole buffer as a zlib stream. Reads check the bytes left with need() and throw EOFError
 * with the cursor where it was; writes get their room from reserveWrite(), which overwrites from
 * the cursor and grows the buffer past its end. Signed and floating-point forms reuse the unsigned
 * ones. compress() leaves the cursor at the end, uncompress() at the start.
 */
#include "kit/ByteArray.h"

#include <bit>
#include <cstring>
#include <zlib.h>

namespace kit {

ByteArray ByteArray::fromString(std::string_view s) {
    return ByteArray(std::vector<uint8_t>(s.begin(), s.end()));
}

void ByteArray::setLength(size_t n) {
    bytes_.resize(n, 0);
    // Shrinking pulls the cursor back so that it does not stand beyond the end.
    if (pos_ > n) pos_ = n;
}

void ByteArray::need(size_t n) const {
    if (bytesAvailable() < n) throw EOFError();
}

// Moves the cursor past the n bytes and returns where they start. Only the missing part is added:
// length 10, cursor 8 and n 4 give length 12. The pointer holds only until the buffer next grows.
uint8_t* ByteArray::reserveWrite(size_t n) {
    if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n, 0);
    uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
}

// The cast carries the sign: 0xFF reads as -1 here and as 255 in readUnsignedByte.
int ByteArray::readByte() { need(1); return static_cast<int8_t>(bytes_[pos_++]); }
int ByteArray::readUnsignedByte() { need(1); return bytes_[pos_++]; }

int ByteArray::readUnsignedShort() {
    need(2);
    int v = (bytes_[pos_] << 8) | bytes_[pos_ + 1];
    pos_ += 2;
    return v;
}

int ByteArray::readShort() { return static_cast<int16_t>(readUnsignedShort()); }

uint32_t ByteArray::readUnsignedInt() {
    need(4);
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += 4;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

int32_t ByteArray::readInt() { return static_cast<int32_t>(readUnsignedInt()); }
float ByteArray::readFloat() { return std::bit_cast<float>(readUnsignedInt()); }

double ByteArray::readDouble() {
    // All eight bytes are checked first; otherwise short input could throw with the first half
    // already consumed.
    need(8);
    uint64_t hi = readUnsignedInt();
    uint64_t lo = readUnsignedInt();
    return std::bit_cast<double>((hi << 32) | lo);
}

std::string ByteArray::readUTFBytes(size_t n) {
    need(n);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

std::string ByteArray::readUTF() {
    size_t start = pos_;
    size_t n = readUnsignedShort();
    // The length has been read by now, so the cursor goes back before it and the record can be
    // read again once more bytes are there.
    if (bytesAvailable() < n) { pos_ = start; throw EOFError(); }
    return readUTFBytes(n);
}

void ByteArray::readBytes(ByteArray& dest, size_t offset, size_t n) {
    // Zero means all that is left, which may itself be nothing.
    if (n == 0) n = bytesAvailable();
    need(n);
    // A gap before the offset is filled with zeros. The destination's own cursor does not move.
    if (dest.bytes_.size() < offset + n) dest.bytes_.resize(offset + n, 0);
    if (n) std::memcpy(dest.bytes_.data() + offset, bytes_.data() + pos_, n);
    pos_ += n;
}

void ByteArray::writeByte(int v) { *reserveWrite(1) = static_cast<uint8_t>(v); }

void ByteArray::writeShort(int v) {
    uint8_t* p = reserveWrite(2);
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

void ByteArray::writeUnsignedInt(uint32_t v) {
    uint8_t* p = reserveWrite(4);
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

void ByteArray::writeInt(int32_t v) { writeUnsignedInt(static_cast<uint32_t>(v)); }
void ByteArray::writeFloat(float v) { writeUnsignedInt(std::bit_cast<uint32_t>(v)); }

void ByteArray::writeDouble(double v) {
    uint64_t b = std::bit_cast<uint64_t>(v);
    writeUnsignedInt(uint32_t(b >> 32));
    writeUnsignedInt(uint32_t(b));
}

void ByteArray::writeUTF(std::string_view s) {
    // The length prefix has 16 bits. The check comes before any write, so a text that is too long
    // leaves the array unchanged.
    if (s.size() > 0xFFFF) throw std::length_error("text too long for a UTF record");
    writeShort(static_cast<int>(s.size()));
    writeUTFBytes(s);
}

void ByteArray::writeUTFBytes(std::string_view s) {
    writeRaw(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// The source must not lie in this array's own buffer, since growing it may move the bytes before
// they are copied.
void ByteArray::writeRaw(const uint8_t* p, size_t n) {
    if (n) std::memcpy(reserveWrite(n), p, n);
}

void ByteArray::writeBytes(const ByteArray& src, size_t offset, size_t n) {
    if (offset > src.length()) return;
    // Zero or too large a count means up to the source's end: length 10, offset 6 and n 8 write 4
    // bytes.
    if (n == 0 || offset + n > src.length()) n = src.length() - offset;
    writeRaw(src.bytes_.data() + offset, n);
}

// The levels go to zlib as they are, so a mismatch must stop the build.
static_assert(ByteArray::FASTEST == Z_BEST_SPEED && ByteArray::SMALLEST == Z_BEST_COMPRESSION &&
              ByteArray::DEFAULT_LEVEL == Z_DEFAULT_COMPRESSION);

void ByteArray::compress(int level) {
    // The bound covers the worst case, so one call is enough. outLen goes in as the room and comes
    // back as the size used.
    uLongf outLen = compressBound(bytes_.size());
    std::vector<uint8_t> out(outLen);
    if (::compress2(out.data(), &outLen, bytes_.data(), bytes_.size(), level) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(outLen);
    bytes_.swap(out);
    pos_ = bytes_.size();
}

namespace {
constexpr size_t INITIAL_ROOM = 1u << 20;  // the first output buffer at most
thread_local uint64_t inflatedHere = 0;
} // namespace

uint64_t ByteArray::inflatedOnThisThread() { return inflatedHere; }

void ByteArray::countInflated(uint64_t n) { inflatedHere += n; }

// Unpacks into a separate buffer and swaps it in only on success, so a failure leaves the bytes
// and cursor untouched.
bool ByteArray::uncompress(size_t maxOutput) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) return false;
    std::vector<uint8_t> out;
    zs.next_in = bytes_.data();
    zs.avail_in = static_cast<uInt>(bytes_.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        // Reaching the limit before zlib reports the stream's end counts as failure, even if the
        // output so far fits.
        if (out.size() >= maxOutput) { rc = Z_BUF_ERROR; break; }
        // Room grows with what is there: a large input with little in it (a stream followed
        // by padding) is not given a buffer of four times its size.
        size_t grow = out.empty() ? std::min<size_t>(bytes_.size() * 4, INITIAL_ROOM) : out.size();
        // The buffer doubles after the first round: 10,000 input bytes get room for 40,000, then
        // 80,000, then 160,000. A round gets at least 4096 bytes unless the limit leaves less.
        size_t chunk = std::min<size_t>(std::max<size_t>(grow, 4096), maxOutput - out.size());
        size_t old = out.size();
        out.resize(old + chunk);
        zs.next_out = out.data() + old;
        zs.avail_out = static_cast<uInt>(chunk);
        rc = inflate(&zs, Z_NO_FLUSH);
        // Cut back to what was written, so the size is also the offset where the next round
        // continues.
        out.resize(old + (chunk - zs.avail_out));
        if (rc == Z_BUF_ERROR && zs.avail_in == 0) break;  // truncated input
    }
    // Added before the result is checked, so output from streams that fail counts too.
    inflatedHere += zs.total_out;
    inflateEnd(&zs);
    // Only a complete stream is accepted; bytes after its end are ignored and dropped by the swap.
    if (rc != Z_STREAM_END) return false;
    out.shrink_to_fit();
    bytes_.swap(out);
    pos_ = 0;
    return true;
}

} // namespace kit
