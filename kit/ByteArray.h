#pragma once
// A growable byte buffer with a read/write position and big-endian accessors: the
// format of every catalogue file, saved game and exchange packet.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Thrown when a read runs past the end of the data. Callers that read untrusted
// bytes (saved games, downloads) catch exactly this.
class EOFError : public std::runtime_error {
public:
    EOFError() : std::runtime_error("End of file was encountered.") {}
};

class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    static ByteArray fromString(std::string_view s);

    // Position and size.
    size_t position() const { return pos_; }
    void setPosition(size_t p) { pos_ = p; }
    size_t length() const { return bytes_.size(); }
    // Shrinks or grows (zero-filled); the position is clamped to the new length.
    void setLength(size_t n);
    size_t bytesAvailable() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
    void clear() { bytes_.clear(); pos_ = 0; }

    // Reads: each throws EOFError, consuming nothing, when too few bytes remain.
    int readByte();            // signed 8
    int readUnsignedByte();    // unsigned 8
    bool readBoolean() { return readUnsignedByte() != 0; }
    int readShort();           // signed 16
    int readUnsignedShort();   // unsigned 16
    int32_t readInt();         // signed 32
    uint32_t readUnsignedInt();
    float readFloat();
    double readDouble();
    std::string readUTF();             // u16 byte count, then UTF-8 bytes
    std::string readUTFBytes(size_t n);
    // Copies n bytes (all that remain when n is 0) into dest at offset.
    void readBytes(ByteArray& dest, size_t offset = 0, size_t n = 0);

    // Writes at the position, overwriting or extending.
    void writeByte(int v);
    void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
    void writeShort(int v);
    void writeInt(int32_t v);
    void writeUnsignedInt(uint32_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    // Throws std::length_error if the text is over 65535 bytes.
    void writeUTF(std::string_view s);
    void writeUTFBytes(std::string_view s);
    // Writes n bytes of src from offset (all from offset when n is 0).
    void writeBytes(const ByteArray& src, size_t offset = 0, size_t n = 0);
    void writeRaw(const uint8_t* p, size_t n);

    // zlib (RFC 1950) in place; the position moves to the end / start as after a write.
    // The level trades time for size, as zlib's: FASTEST (1) to SMALLEST (9), zlib's own
    // default (6) by default.
    static constexpr int FASTEST = 1, SMALLEST = 9, DEFAULT_LEVEL = -1;
    void compress(int level = DEFAULT_LEVEL);
    // The most that uncompress gives by default: far beyond any file of the game, and
    // the bound on what the game reads whole from a file it did not ship.
    static constexpr size_t MAX_INFLATED = 64u << 20;
    // Inflates in place. On any failure, including output beyond maxOutput bytes,
    // the bytes stay as they were and false is returned.
    bool uncompress(size_t maxOutput = MAX_INFLATED);
    // For tests and benchmarks: the bytes inflated on the calling thread so far, by
    // uncompress or a CompressedFile (what a frame inflated, say), failed attempts included.
    static uint64_t inflatedOnThisThread();

    // The whole buffer as text (bytes taken as they are).
    std::string toString() const { return std::string(bytes_.begin(), bytes_.end()); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }
    const uint8_t* data() const { return bytes_.data(); }
    uint8_t operator[](size_t i) const { return bytes_[i]; }
    uint8_t& operator[](size_t i) { return bytes_[i]; }
    bool operator==(const ByteArray& o) const { return bytes_ == o.bytes_; }

private:
    friend class CompressedFile;  // counts what it inflates with the rest
    static void countInflated(uint64_t n);
    void need(size_t n) const;
    uint8_t* reserveWrite(size_t n);

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

} // namespace kit
