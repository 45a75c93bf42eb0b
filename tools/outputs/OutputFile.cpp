#include "OutputFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "kit/Files.h"

namespace outputs {

namespace {

constexpr mode_t NEW_FILE_MODE = 0666;  // narrowed by the umask, as any tool's output is
// Names of a writer's temporary tried before giving up: each is taken only by a stranger
// who put something under a name of ours.
constexpr int MOST_TEMPORARY_NAMES = 100;

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

// A write that would take a file past the process's file-size limit fails (EFBIG), as one
// past the disk's room does, rather than ending the tool before it could say a word.
void failWritesPastTheLimit() {
    static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignored;
}

bool allDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// The folder a path is in ("" for the working folder, else ending in '/') and its name.
std::pair<std::string, std::string> split(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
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

// A temporary whose writer holds it is left alone; one no writer holds (its writer was
// stopped) is removed. The name is removed only while it still names the file found
// unheld: a writer whose temporary was taken so, between its making and its locking,
// sees it gone and makes another.
void removeIfUnheld(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;  // gone meanwhile, or none of a writer of ours, which can read its own
    struct stat held, named;
    int err = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        err = errno;
    ::close(fd);
    if (err != 0) fail("cannot remove", path, err);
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
        // Another step of the build, checking its own files, moved it first.
        if (e.error() == ENOENT) return std::nullopt;
        throw std::runtime_error(path + " is " + kind + " where the build writes, and it cannot be moved aside (" +
                                 e.what() + "): move it away and build again");
    }
}

bool OutputFile::isTemporaryOf(std::string_view name, std::string_view base) {
    const std::string_view suffix = TEMPORARY_SUFFIX;
    if (name.size() < base.size() + suffix.size() || name.substr(0, base.size()) != base ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    std::string_view writer = name.substr(base.size(), name.size() - base.size() - suffix.size());
    if (writer.empty()) return true;  // "<file>.tmp", as earlier builds named theirs
    if (writer.front() != '.') return false;
    writer.remove_prefix(1);
    const size_t dash = writer.find('-');
    return dash != std::string_view::npos && allDigits(writer.substr(0, dash)) && allDigits(writer.substr(dash + 1));
}

std::vector<std::string> OutputFile::clearStaleTemporaries(const std::string& path) {
    const auto [folder, base] = split(path);
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (isTemporaryOf(e->d_name, base)) names.emplace_back(e->d_name);
        ::closedir(dir);
    } else if (errno != ENOENT) {
        fail("cannot list", folder, errno);
    }
    std::vector<std::string> said;
    for (const auto& name : names) {
        const std::string temporary = folder + name;
        if (auto moved = moveAsideIfNotOurs(temporary))
            said.push_back(moved->said(temporary));
        else
            removeIfUnheld(temporary);
    }
    return said;
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    failWritesPastTheLimit();
    say(path_, moveAsideIfNotOurs(path_));
    for (const auto& line : clearStaleTemporaries(path_)) std::printf("%s\n", line.c_str());
    openTemporary();
    int fd = ::dup(lock_);
    stream_ = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (!stream_) {
        const int err = errno;
        if (fd >= 0) ::close(fd);
        failWith("cannot write", err);
    }
}

OutputFile::~OutputFile() { drop(); }

void OutputFile::openTemporary() {
    static std::atomic<unsigned> written{0};
    std::string writer = ".";
    writer += std::to_string(::getpid());
    writer += '-';
    for (int tried = 0; tried < MOST_TEMPORARY_NAMES; ++tried) {
        temporary_ = path_ + writer + std::to_string(written++) + TEMPORARY_SUFFIX;
        // Made here and now, or not at all: whatever comes to stand at the name meanwhile is
        // never opened.
        int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, NEW_FILE_MODE);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) fail("cannot write", path_, errno);
        struct stat st;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {}
        if (locked != 0 || ::fstat(fd, &st) != 0) {
            const int err = errno;
            ::unlink(temporary_.c_str());
            ::close(fd);
            fail("cannot write", path_, err);
        }
        if (st.st_nlink > 0) {
            lock_ = fd;
            return;
        }
        ::close(fd);  // taken for a stopped writer's before it was locked: another name
    }
    fail("cannot write", path_, EEXIST);
}

void OutputFile::drop() {
    if (stream_) std::fclose(std::exchange(stream_, nullptr));
    if (lock_ < 0) return;
    ::unlink(temporary_.c_str());  // while it is locked, no other writer removes it
    ::close(std::exchange(lock_, -1));
}

void OutputFile::failWith(const char* what, int err) {
    drop();
    fail(what, path_, err ? err : EIO);
}

bool OutputFile::sameAsFile() const {
    std::optional<std::string> now = plainFileBytes(path_);
    return now && now == plainFileBytes(temporary_);
}

void OutputFile::commit(bool keepIfSame) {
    std::FILE* stream = std::exchange(stream_, nullptr);
    // A failed write leaves its reason in errno, which a flush with nothing left to write
    // does not change.
    bool written = std::fflush(stream) == 0 && !std::ferror(stream);
    int err = errno;
    if (std::fclose(stream) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) failWith("cannot write", err);
    if (keepIfSame && sameAsFile()) return drop();
    // A rename replaces whatever name stands at the file, and never writes through it; the
    // temporary stays locked until it is in place.
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) failWith("cannot replace", errno);
    ::close(std::exchange(lock_, -1));
}

void OutputFile::write(const std::string& path, std::string_view bytes, bool keepIfSame) {
    OutputFile out(path);
    if (std::fwrite(bytes.data(), 1, bytes.size(), out.stream()) != bytes.size()) out.failWith("cannot write", errno);
    out.commit(keepIfSame);
}

} // namespace outputs
