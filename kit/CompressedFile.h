#pragma once
// A file holding a zlib stream (a saved game), read from its start only as far as the
// caller needs: a preview inflates a few kilobytes of a large file and reads no further,
// and a load stops where the stream ends, whatever follows it. The contents are what
// ByteArray::uncompress makes of the whole file: the inflated stream when the file holds
// one that inflates cleanly to its end within maxContents bytes, otherwise the file's own
// bytes. A stream found broken part-way therefore turns the contents into the file's own
// bytes from the start: a caller parses the contents afresh after each need().
// A caller that may not wait for a large file (a frame) reads it in bounded steps
// instead (readOn), as many as it takes.
// The file is opened as Files opens files to read (regular files only, never blocking)
// and kept open until the reader goes. Read errors are FileError.
#include <cstddef>
#include <memory>
#include <string>

#include "kit/ByteArray.h"
#include "kit/Files.h"

namespace kit {

class CompressedFile {
public:
    // Bytes taken from the file at a time.
    static constexpr size_t CHUNK = 64u << 10;

    // FileError when the path is not a regular file of at most maxFile bytes (nor when it
    // is a link and links are refused).
    explicit CompressedFile(const std::string& path, size_t maxFile = ByteArray::MAX_INFLATED,
                            size_t maxContents = ByteArray::MAX_INFLATED, Files::Links links = Files::Links::Follow);
    ~CompressedFile();
    CompressedFile(const CompressedFile&) = delete;
    CompressedFile& operator=(const CompressedFile&) = delete;

    // Reads on until the contents hold at least n bytes or have ended; answers whether
    // they hold n.
    bool need(size_t n);
    // Reads the contents to their end.
    const ByteArray& whole();
    // Reads on by about `work` bytes, those taken from the file and those made of them
    // counted (twice that at the most, when a stream found broken starts the file's own
    // bytes afresh); answers whether the contents are complete.
    bool readOn(size_t work);
    // The contents, handed over whole (moved, never copied, with any room they were
    // given to grow in); the reader keeps none.
    ByteArray takeContents();
    // The contents read so far (position 0 after each need()).
    const ByteArray& contents() const { return contents_; }
    // True once the contents are complete.
    bool ended() const { return mode_ == Mode::Ended; }
    // The bytes taken from the file so far.
    size_t fileBytesRead() const { return fileRead_; }

private:
    enum class Mode { Inflating, Plain, Ended };
    struct Stream;

    void inflateMore(size_t n);
    void readPlain(size_t n);
    void becomePlain();
    // Grows the contents to `size` bytes. Past ROOM_AT_ONCE_PAST they are given room for
    // `most` (none: 0) at once, so that a large file's bytes are not copied again and
    // again as they grow: a step of a read costs what it reads, never what came before
    // (room not yet written costs no memory).
    void grow(size_t size, size_t most);
    static constexpr size_t ROOM_AT_ONCE_PAST = 4u << 20;
    size_t readChunk(uint8_t* to, size_t most);

    std::string path_;
    int fd_ = -1;
    size_t fileSize_ = 0, offset_ = 0, fileRead_ = 0, maxContents_;
    Mode mode_ = Mode::Inflating;
    std::unique_ptr<Stream> stream_;
    ByteArray contents_;
};

} // namespace kit
