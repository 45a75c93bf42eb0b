#include "kit/CompressedFile.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <vector>

#include "kit/Files.h"

namespace kit {

struct CompressedFile::Stream {
    z_stream zs{};
    std::vector<uint8_t> input = std::vector<uint8_t>(CHUNK);
    bool open = false;
    ~Stream() {
        if (open) inflateEnd(&zs);
    }
};

CompressedFile::CompressedFile(const std::string& path, size_t maxFile, size_t maxContents, Files::Links links)
    : path_(path), maxContents_(maxContents), stream_(std::make_unique<Stream>()) {
    fd_ = Files::openForReading(path, maxFile, fileSize_, links);
    // The size is the file's when it was opened; one that grows meanwhile is read no further.
    stream_->open = inflateInit(&stream_->zs) == Z_OK;
    if (!stream_->open) becomePlain();
}

CompressedFile::~CompressedFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool CompressedFile::need(size_t n) {
    while (mode_ != Mode::Ended && contents_.length() < n) {
        if (mode_ == Mode::Inflating)
            inflateMore(n);
        else
            readPlain(n);
    }
    contents_.setPosition(0);
    return contents_.length() >= n;
}

const ByteArray& CompressedFile::whole() {
    need(std::numeric_limits<size_t>::max());
    return contents_;
}

bool CompressedFile::readOn(size_t work) {
    const size_t readBefore = fileRead_;
    size_t made = 0;
    auto done = [&] { return fileRead_ - readBefore + made; };
    while (mode_ != Mode::Ended && done() < work) {
        const size_t had = contents_.length();
        const size_t goal = had + (work - done());
        if (mode_ != Mode::Inflating) {
            readPlain(goal);  // the file's own bytes: counted as they are taken
            continue;
        }
        inflateMore(goal);
        // Contents that start afresh as the file's own bytes made nothing yet.
        if (contents_.length() > had) made += contents_.length() - had;
    }
    contents_.setPosition(0);
    return mode_ == Mode::Ended;
}

ByteArray CompressedFile::takeContents() {
    ByteArray out = std::move(contents_);
    contents_.clear();
    return out;
}

// Takes up to `most` bytes at the file's read offset; 0 at the end of the file as it was
// when it was opened.
size_t CompressedFile::readChunk(uint8_t* to, size_t most) {
    most = std::min(most, fileSize_ - std::min(fileSize_, offset_));
    for (;;) {
        if (most == 0) return 0;
        ssize_t got = ::pread(fd_, to, most, static_cast<off_t>(offset_));
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got < 0) throw FileError("Cannot read \"" + path_ + "\": " + std::strerror(errno));
        offset_ += static_cast<size_t>(got);
        fileRead_ += static_cast<size_t>(got);
        Files::countRead(static_cast<size_t>(got));
        return static_cast<size_t>(got);
    }
}

void CompressedFile::inflateMore(size_t n) {
    z_stream& zs = stream_->zs;
    if (zs.avail_in == 0) {
        size_t got = readChunk(stream_->input.data(), stream_->input.size());
        if (got == 0) return becomePlain();  // the file ends inside the stream
        zs.next_in = stream_->input.data();
        zs.avail_in = static_cast<uInt>(got);
    }
    auto& out = contents_.bytes();
    const size_t old = out.size();
    // Room grows with what is there, so reading a whole stream costs no more than twice.
    size_t room = std::max(CHUNK, std::min(n - old, old));
    const size_t left = maxContents_ - std::min(maxContents_, old);
    room = std::min(room, left == std::numeric_limits<size_t>::max() ? left : left + 1);  // one past shows the limit passed
    grow(old + room, maxContents_ == std::numeric_limits<size_t>::max() ? 0 : maxContents_ + 1);
    zs.next_out = out.data() + old;
    zs.avail_out = static_cast<uInt>(room);
    int rc = inflate(&zs, Z_NO_FLUSH);
    out.resize(old + (room - zs.avail_out));
    ByteArray::countInflated(room - zs.avail_out);
    if (rc == Z_STREAM_END) {
        mode_ = Mode::Ended;
        stream_.reset();
    } else if ((rc != Z_OK && rc != Z_BUF_ERROR) || out.size() > maxContents_) {
        becomePlain();
    }
}

void CompressedFile::becomePlain() {
    mode_ = Mode::Plain;
    stream_.reset();
    contents_.clear();
    contents_.bytes().shrink_to_fit();
    offset_ = 0;  // the file's own bytes, from its start
}

void CompressedFile::readPlain(size_t n) {
    auto& out = contents_.bytes();
    const size_t old = out.size();
    size_t want = std::min(std::max(CHUNK, std::min(n - old, std::max(old, CHUNK))), fileSize_ - old);
    grow(old + want, fileSize_);
    size_t got = readChunk(out.data() + old, want);
    out.resize(old + got);
    if (got == 0 || out.size() >= fileSize_) mode_ = Mode::Ended;
}

void CompressedFile::grow(size_t size, size_t most) {
    auto& out = contents_.bytes();
    if (size > out.capacity() && size > ROOM_AT_ONCE_PAST && most >= size) out.reserve(most);
    out.resize(size);
}

} // namespace kit
