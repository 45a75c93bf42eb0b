#include "kit/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace {

constexpr std::string_view kTempTag = ".kit-tmp";

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + " \"" + path + "\": " + std::strerror(err), err);
}

// A link where links are refused, told as what it is (the system's word for it, "too many
// levels of symbolic links", would not say).
[[noreturn]] void failLink(const std::string& path) {
    throw FileError("Cannot read \"" + path + "\": it is a link, and no link is followed there", ELOOP);
}

[[noreturn]] void failNotRegular(const std::string& path, mode_t mode) {
    if (S_ISDIR(mode)) fail("Cannot read", path, EISDIR);
    if (S_ISLNK(mode)) failLink(path);
    throw FileError("Cannot read \"" + path + "\": not a regular file");
}

std::atomic<uint64_t> totalRead{0};

// The writer's process id in a temporary name ".<base>.<pid>-<n>.kit-tmp", or 0 when the
// name is not exactly of that form.
pid_t temporaryWriter(std::string_view name) {
    if (!Files::isTemporaryName(name)) return 0;
    std::string_view core = name.substr(1, name.size() - 1 - kTempTag.size());  // "<base>.<pid>-<n>"
    size_t dash = core.rfind('-');
    size_t dot = core.rfind('.', dash == std::string_view::npos ? 0 : dash);
    if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0 || dot + 1 >= dash) return 0;
    std::string_view pid = core.substr(dot + 1, dash - dot - 1), n = core.substr(dash + 1);
    auto digits = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(pid) || !digits(n)) return 0;
    long value = 0;
    auto [end, ec] = std::from_chars(pid.data(), pid.data() + pid.size(), value);
    if (ec != std::errc() || value <= 0 || value > std::numeric_limits<pid_t>::max()) return 0;
    return static_cast<pid_t>(value);
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::string tempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + base + "." + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + std::string(kTempTag);
}

// The permissions a write gives the file at path: those it has now, narrowed to the
// owner's, or PRIVATE_FILE_MODE for a file not there yet (or not a regular file).
mode_t modeFor(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Files::PRIVATE_FILE_MODE;
    return st.st_mode & Files::PRIVATE_FILE_MODE;
}

// Set by failNextWriteAfter; the game itself never sets it.
std::optional<size_t> injectedFault;
unsigned writesBeforeFault = 0;

// Set by setSyncCall; the game itself never sets it.
std::atomic<Files::SyncCall> syncCall{&::fsync};

void writeAll(int fd, const uint8_t* data, size_t size, const std::string& path) {
    if (injectedFault && writesBeforeFault > 0) {
        --writesBeforeFault;
    } else if (injectedFault) {
        size_t part = std::min(size, *injectedFault);
        injectedFault.reset();
        writeAll(fd, data, part, path);
        fail("Cannot write", path, ENOSPC);
    }
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", path, errno);
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Makes a rename in the folder of `path` survive a power cut. A file system that
// cannot sync a folder (EINVAL) keeps its renames in order by itself.
void syncFolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) fail("Cannot write", path, errno);
    int err = syncCall.load()(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err != 0 && err != EINVAL) fail("Cannot write", path, err);
}

// Writes the bytes to a temporary file beside path, whole, flushed to the disk and of that
// mode, and answers its name; a FileError naming path when it cannot, nothing left behind.
std::string writeTemporary(const std::string& path, const uint8_t* data, size_t size, mode_t mode) {
    std::string tmp = tempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, Files::PRIVATE_FILE_MODE);
    if (fd < 0) fail("Cannot write", path, errno);
    try {
        writeAll(fd, data, size, path);
        // Exactly the mode chosen, whatever the umask: it can only narrow PRIVATE_FILE_MODE.
        if (::fchmod(fd, mode) != 0) fail("Cannot write", path, errno);
        if (syncCall.load()(fd) != 0) fail("Cannot write", path, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail("Cannot write", path, err);
    }
    return tmp;
}

// The whole file in place of whatever path names, through a temporary renamed over it;
// beforeReplacing (when given) runs between the two.
void writeReplacing(const std::string& path, const uint8_t* data, size_t size,
                    const std::function<void()>* beforeReplacing) {
    const std::string tmp = writeTemporary(path, data, size, modeFor(path));
    try {
        if (beforeReplacing && *beforeReplacing) (*beforeReplacing)();
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail("Cannot replace", path, err);
    }
    syncFolderOf(path);
}

// Renames the temporary to path when nothing stands there; false when something does.
// A FileError for any other failure (the temporary is the caller's to remove).
bool takeFreeName(const std::string& tmp, const std::string& path) {
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) fail("Cannot write", path, errno);
    // A file system without that rename: a hard link takes a name only while it is free.
    if (::link(tmp.c_str(), path.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    fail("Cannot write", path, errno);
}

} // namespace

bool Files::exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Files::isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int Files::openForReading(const std::string& path, size_t maxSize, size_t& size, Links links) {
    // What the path is is asked before it is opened: opening a device can itself act.
    const bool follow = links == Links::Follow;
    struct stat st;
    if ((follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0) fail("Cannot open", path, errno);
    if (!S_ISREG(st.st_mode)) failNotRegular(path, st.st_mode);
    // Never blocking, should the path have become a FIFO meanwhile, nor following a link
    // put in its place when links are refused; asked again once open.
    const int noFollow = follow ? 0 : O_NOFOLLOW;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | noFollow);
    if (fd < 0 && !follow && errno == ELOOP) failLink(path);
    if (fd < 0) fail("Cannot open", path, errno);
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        fail("Cannot read", path, err);
    }
    if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > maxSize) {
        ::close(fd);
        if (!S_ISREG(st.st_mode)) failNotRegular(path, st.st_mode);
        fail("Cannot read", path, EFBIG);
    }
    size = static_cast<size_t>(st.st_size);
    return fd;
}

uint64_t Files::bytesRead() { return totalRead.load(); }

void Files::countRead(size_t bytes) { totalRead += bytes; }

ByteArray Files::readBytes(const std::string& path, size_t maxSize) {
    size_t size = 0;
    int fd = openForReading(path, maxSize, size);
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            fail("Cannot read", path, err);
        }
        if (n == 0) break;
        countRead(static_cast<size_t>(n));
        if (static_cast<size_t>(n) > maxSize - bytes.size()) {  // grew while being read
            ::close(fd);
            fail("Cannot read", path, EFBIG);
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return ByteArray(std::move(bytes));
}

std::string Files::readText(const std::string& path, size_t maxSize) { return readBytes(path, maxSize).toString(); }

void Files::writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    writeReplacing(path, data, size, nullptr);
}

void Files::writeText(const std::string& path, std::string_view text, const std::function<void()>& beforeReplacing) {
    writeReplacing(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), &beforeReplacing);
}

bool Files::writeNewBytes(const std::string& path, const ByteArray& bytes) {
    const std::string tmp = writeTemporary(path, bytes.data(), bytes.length(), PRIVATE_FILE_MODE);
    if (!takeFreeName(tmp, path)) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}

void Files::writeBytes(const std::string& path, const ByteArray& bytes) {
    writeBytes(path, bytes.data(), bytes.length());
}

void Files::writeText(const std::string& path, std::string_view text) {
    writeBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Files::createDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), PRIVATE_FOLDER_MODE) == 0) return;
    int err = errno;
    if (err == EEXIST && isDirectory(path)) return;
    fail("Cannot create folder", path, err == EEXIST ? ENOTDIR : err);  // a file stands in its place
}

void Files::createDirectories(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string part = path.substr(0, i);
            if (!part.empty() && part.back() != '/' && !isDirectory(part)) createDirectory(part);
        }
    }
}

std::vector<std::string> Files::listDirectory(const std::string& path) {
    DIR* dir = ::opendir(path.c_str());
    if (!dir) fail("Cannot list", path, errno);
    std::vector<std::string> names;
    while (dirent* e = ::readdir(dir)) {
        std::string_view name = e->d_name;
        if (name == "." || name == ".." || isTemporaryName(name)) continue;
        names.emplace_back(name);
    }
    ::closedir(dir);
    return names;
}

double Files::modificationTime(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) fail("Cannot read the status of", path, errno);
    return double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) * 1e-9;
}

void Files::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("Cannot remove", path, errno);
}

std::string Files::asideName(const std::string& path, const std::string& tag, int n) {
    return path + "." + tag + (n == 1 ? "" : "-" + std::to_string(n));
}

std::string Files::moveAside(const std::string& path, const std::string& tag) {
    for (int n = 1; n <= MOST_ASIDE_NAMES; ++n) {
        std::string to = asideName(path, tag, n);
        // Never over another file: the name is taken only when it is free at the rename.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) fail("Cannot move aside", path, errno);
        // A file system without that rename: free names are looked for first.
        struct stat st;
        if (::lstat(to.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), to.c_str()) == 0) return to;
        fail("Cannot move aside", path, errno);
    }
    fail("Cannot move aside", path, EEXIST);
}

void Files::makePrivate(const std::string& path) {
    // The bits beyond what a private file or folder keeps; none for anything else.
    auto wider = [](const struct stat& st) -> mode_t {
        if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return 0;
        return st.st_mode & 07777 & ~(S_ISREG(st.st_mode) ? PRIVATE_FILE_MODE : PRIVATE_FOLDER_MODE);
    };
    // What the path is is asked before it is opened (opening a device can itself act), and
    // again once open, so that a link put in its place meanwhile is never followed. A mode
    // narrow already (0600, 0400, or 000 for a file closed to all) asks for nothing, and the
    // path is not opened, which that mode may forbid.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || wider(st) == 0) return;
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail("Cannot change the permissions of", path, errno);
    int err = 0;
    if (::fstat(fd, &st) != 0) {
        err = errno;
    } else if (const mode_t extra = wider(st); extra != 0 && ::fchmod(fd, (st.st_mode & 07777) & ~extra) != 0) {
        err = errno;
    }
    ::close(fd);
    if (err != 0) fail("Cannot change the permissions of", path, err);
}

void Files::checkWritable(const std::string& folder) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0) fail("Cannot write in", folder, errno);
}

void Files::failNextWriteAfter(size_t bytes, unsigned writesFirst) {
    injectedFault = bytes;
    writesBeforeFault = writesFirst;
}

void Files::setSyncCall(SyncCall call) { syncCall = call ? call : &::fsync; }

bool Files::isTemporaryName(std::string_view name) {
    return name.size() > kTempTag.size() + 1 && name.front() == '.' &&
           name.substr(name.size() - kTempTag.size()) == kTempTag;
}

int Files::removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    const double now = static_cast<double>(std::time(nullptr));
    while (dirent* e = ::readdir(dir)) {
        pid_t writer = temporaryWriter(e->d_name);
        if (writer == 0) continue;
        std::string path = folder + "/" + e->d_name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        bool old = now - static_cast<double>(st.st_mtim.tv_sec) >= STALE_TEMPORARY_SECONDS;
        bool orphaned = writer != ::getpid() && !processRuns(writer);
        if (old || orphaned) stale.push_back(std::move(path));
    }
    ::closedir(dir);
    int removed = 0;
    for (const auto& path : stale) removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
    return removed;
}

} // namespace kit
