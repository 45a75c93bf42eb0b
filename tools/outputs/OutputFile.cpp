#include "OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "kit/Files.h"

namespace outputs {

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as any tool's output is

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

// The bytes of a regular file at the path, never through a link; none when there is none.
std::optional<std::string> plainFileBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    std::optional<std::string> bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.emplace();
        char buf[65536];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                bytes.reset();
                break;
            }
            bytes->append(buf, size_t(n));
        }
    }
    ::close(fd);
    return bytes;
}

void say(const std::string& path, const std::optional<OutputFile::SetAside>& moved) {
    if (moved) std::printf("%s\n", moved->said(path).c_str());
}

} // namespace

std::string OutputFile::SetAside::said(const std::string& shown) const {
    return "\"" + shown + "\" is " + kind + ": moved to " + to;
}

std::optional<OutputFile::SetAside> OutputFile::moveAsideIfNotOurs(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot look at", path, errno);
    }
    if (S_ISREG(st.st_mode)) return std::nullopt;
    const char* kind = S_ISLNK(st.st_mode)    ? "a link"
                       : S_ISDIR(st.st_mode)  ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                                              : "a special file";
    try {
        return SetAside{kind, kit::Files::moveAside(path, SET_ASIDE_TAG)};
    } catch (const kit::FileError& e) {
        throw std::runtime_error(path + " is " + kind + " where the build writes a file, and it cannot be moved aside (" +
                                 e.what() + "): move it away and build again");
    }
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)), temporary_(path_ + TEMPORARY_SUFFIX) {
    say(path_, moveAsideIfNotOurs(path_));
    clearTemporary();
    // Made here and now, or not at all: whatever comes to stand at the name meanwhile is
    // never opened.
    int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
    if (fd < 0) fail("cannot write", temporary_, errno);
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        const int err = errno;
        ::close(fd);
        ::unlink(temporary_.c_str());
        fail("cannot write", temporary_, err);
    }
}

OutputFile::~OutputFile() {
    if (!stream_) return;
    std::fclose(stream_);
    ::unlink(temporary_.c_str());
}

// A temporary a stopped build left is removed (the name alone: unlinking never follows a
// link); anything but a regular file in its place is not the build's, and is moved aside.
void OutputFile::clearTemporary() const {
    if (auto moved = moveAsideIfNotOurs(temporary_)) return say(temporary_, moved);
    if (::unlink(temporary_.c_str()) != 0 && errno != ENOENT) fail("cannot remove", temporary_, errno);
}

bool OutputFile::sameAsFile() const {
    std::optional<std::string> now = plainFileBytes(path_);
    return now && now == plainFileBytes(temporary_);
}

void OutputFile::commit(bool keepIfSame) {
    std::FILE* stream = std::exchange(stream_, nullptr);
    bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    int err = errno;
    if (std::fclose(stream) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temporary_.c_str());
        fail("cannot write", temporary_, err ? err : EIO);
    }
    if (keepIfSame && sameAsFile()) {
        ::unlink(temporary_.c_str());
        return;
    }
    // A rename replaces whatever name stands at the file, and never writes through it.
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        err = errno;
        ::unlink(temporary_.c_str());
        fail("cannot replace", path_, err);
    }
}

void OutputFile::write(const std::string& path, std::string_view bytes, bool keepIfSame) {
    OutputFile out(path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size()) fail("cannot write", out.temporary_, errno);
    out.commit(keepIfSame);
}

} // namespace outputs
