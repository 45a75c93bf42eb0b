#include "kit/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace kit {

namespace {

constexpr std::string_view kTempTag = ".kit-tmp";

[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
    throw FileError(what + " \"" + path + "\": " + std::strerror(err));
}

std::string tempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    return dir + "." + base + "." + std::to_string(::getpid()) + "-" +
           std::to_string(counter++) + std::string(kTempTag);
}

// Set by failNextWriteAfter; the game itself never sets it.
std::optional<size_t> injectedFault;

void writeAll(int fd, const uint8_t* data, size_t size, const std::string& path) {
    if (injectedFault) {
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
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (err != 0 && err != EINVAL) fail("Cannot write", path, err);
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

ByteArray Files::readBytes(const std::string& path, size_t maxSize) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot open", path, errno);
    struct stat st;
    if (::fstat(fd, &st) == 0) {
        int err = S_ISDIR(st.st_mode) ? EISDIR : static_cast<uint64_t>(st.st_size) > maxSize ? EFBIG : 0;
        if (err != 0) {
            ::close(fd);
            fail("Cannot read", path, err);
        }
    }
    std::vector<uint8_t> bytes;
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
        if (static_cast<size_t>(n) > maxSize - bytes.size()) {  // grew while being read
            ::close(fd);
            fail("Cannot read", path, EFBIG);
        }
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return ByteArray(std::move(bytes));
}

std::string Files::readText(const std::string& path) { return readBytes(path).toString(); }

void Files::writeBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::string tmp = tempPathFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) fail("Cannot write", path, errno);
    try {
        writeAll(fd, data, size, path);
        if (::fsync(fd) != 0) fail("Cannot write", path, errno);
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
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        fail("Cannot replace", path, err);
    }
    syncFolderOf(path);
}

void Files::writeBytes(const std::string& path, const ByteArray& bytes) {
    writeBytes(path, bytes.data(), bytes.length());
}

void Files::writeText(const std::string& path, std::string_view text) {
    writeBytes(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void Files::createDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return;
    int err = errno;
    if (err == EEXIST && isDirectory(path)) return;
    fail("Cannot create folder", path, err);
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

void Files::failNextWriteAfter(size_t bytes) { injectedFault = bytes; }

bool Files::isTemporaryName(std::string_view name) {
    return name.size() > kTempTag.size() + 1 && name.front() == '.' &&
           name.substr(name.size() - kTempTag.size()) == kTempTag;
}

} // namespace kit
