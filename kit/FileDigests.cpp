#include "kit/FileDigests.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/Md5.h"

namespace kit {

namespace {

constexpr size_t DIGEST_DIGITS = 32;
// No list a build writes comes near this.
constexpr size_t MAX_LIST_BYTES = 1u << 20;
// A listed file is read into its digest this much at a time.
constexpr size_t READ_PIECE = 256u << 10;
// Files are digested on this many threads at most: the check's wait is about a share of
// the files, not all of them in turn.
constexpr unsigned MOST_THREADS = 4;

using Problem = FileCheckError::Problem;

std::string problemText(Problem p) {
    switch (p) {
    case Problem::Missing: return "is missing";
    case Problem::NotAFile: return "is not a file";
    case Problem::Damaged: return "is damaged";
    case Problem::Unreadable: return "cannot be read";
    }
    return "";
}

struct Entry {
    std::string digest;
    uint64_t size = 0;
    std::string path;
};

bool isDigest(std::string_view s) {
    return s.size() == DIGEST_DIGITS &&
           s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// A path the list may name: relative, and never out of the list's folder.
bool isListedPath(std::string_view p) {
    if (p.empty() || p.front() == '/') return false;
    size_t at = 0;
    while (at <= p.size()) {
        size_t slash = p.find('/', at);
        std::string_view part = p.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        at = slash + 1;
    }
    return true;
}

bool parseLine(std::string_view line, Entry& out) {
    size_t s1 = line.find(' ');
    if (s1 == std::string_view::npos) return false;
    size_t s2 = line.find(' ', s1 + 1);
    if (s2 == std::string_view::npos) return false;
    std::string_view digest = line.substr(0, s1), size = line.substr(s1 + 1, s2 - s1 - 1);
    std::string_view path = line.substr(s2 + 1);
    auto [end, ec] = std::from_chars(size.data(), size.data() + size.size(), out.size);
    if (!isDigest(digest) || ec != std::errc() || end != size.data() + size.size() || size.empty()) return false;
    if (!isListedPath(path)) return false;
    out.digest = digest;
    out.path = path;
    return true;
}

// What stat says of a path, as the check's problem; none when it is a regular file.
void checkKind(const std::string& shown, const std::string& path, struct stat& st) {
    if (::stat(path.c_str(), &st) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) throw FileCheckError(shown, Problem::Missing);
        throw FileCheckError(shown, Problem::Unreadable, err);
    }
    if (!S_ISREG(st.st_mode)) throw FileCheckError(shown, Problem::NotAFile);
}

// The check's problem for a read that failed, the path asked again first: gone or
// replaced meanwhile, grown past its size meanwhile, or refused by the system.
[[noreturn]] void failedRead(const std::string& shown, const std::string& path, int error) {
    struct stat st;
    checkKind(shown, path, st);
    if (error == EFBIG) throw FileCheckError(shown, Problem::Damaged);
    throw FileCheckError(shown, Problem::Unreadable, error);
}

// The file's bytes, at most `most`; the check's problems for whatever stands in the way.
ByteArray readChecked(const std::string& shown, const std::string& path, size_t most) {
    struct stat st;
    checkKind(shown, path, st);
    if (static_cast<uint64_t>(st.st_size) > most) throw FileCheckError(shown, Problem::Damaged);
    try {
        return Files::readBytes(path, most);
    } catch (const FileError& e) {
        failedRead(shown, path, e.error());
    }
}

class OpenFile {
public:
    explicit OpenFile(int fd) : fd(fd) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

// The digest of a listed file, read a piece at a time into `piece` and never past its
// listed size; a file of another size is damaged before a byte of it is read.
std::string digestChecked(const Entry& e, const std::string& path, std::vector<uint8_t>& piece) {
    struct stat st;
    checkKind(e.path, path, st);
    if (static_cast<uint64_t>(st.st_size) != e.size) throw FileCheckError(e.path, Problem::Damaged);
    size_t size = 0;
    int fd = -1;
    try {
        fd = Files::openForReading(path, e.size, size);
    } catch (const FileError& err) {
        failedRead(e.path, path, err.error());
    }
    OpenFile file(fd);
    ::posix_fadvise(file.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    Md5 digest;
    uint64_t total = 0;
    for (;;) {
        ssize_t n = ::read(file.fd, piece.data(), piece.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failedRead(e.path, path, errno);
        if (n == 0) break;
        Files::countRead(static_cast<size_t>(n));
        total += static_cast<uint64_t>(n);
        if (total > e.size) throw FileCheckError(e.path, Problem::Damaged);  // grew meanwhile
        digest.update(piece.data(), static_cast<size_t>(n));
    }
    if (total != e.size) throw FileCheckError(e.path, Problem::Damaged);  // cut short meanwhile
    return digest.hex();
}

} // namespace

FileCheckError::FileCheckError(std::string path, Problem problem, int error)
    : FileError("\"" + path + "\" " + problemText(problem) + (error ? std::string(": ") + std::strerror(error) : ""),
                error),
      path_(std::move(path)),
      problem_(problem),
      error_(error) {}

std::string FileDigests::describe(const std::string& folder, const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& p : paths) {
        ByteArray bytes = Files::readBytes(folder + "/" + p);
        out += Md5::hex(bytes.data(), bytes.length()) + " " + std::to_string(bytes.length()) + " " + p + "\n";
    }
    return out;
}

namespace {

std::vector<Entry> parseList(const std::string& text, const std::string& shownList) {
    if (text.empty() || text.back() != '\n') throw FileCheckError(shownList, Problem::Damaged);
    std::vector<Entry> entries;
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        Entry& e = entries.emplace_back();
        if (!parseLine(std::string_view(text).substr(at, nl - at), e)) throw FileCheckError(shownList, Problem::Damaged);
        at = nl + 1;
    }
    return entries;
}

// Digests the entries on a few threads, each taking the next entry not yet taken, and
// throws what the first entry in the list's order that failed threw. Once one has
// failed no more are taken: every entry before one taken has been taken, so the first
// failure is among those done.
void checkEntries(const std::vector<Entry>& entries, const std::string& folder) {
    std::vector<std::exception_ptr> failed(entries.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        try {
            std::vector<uint8_t> piece(READ_PIECE);
            for (size_t i; !stop && (i = next++) < entries.size();) {
                try {
                    if (digestChecked(entries[i], folder + entries[i].path, piece) != entries[i].digest)
                        throw FileCheckError(entries[i].path, Problem::Damaged);
                } catch (...) {
                    failed[i] = std::current_exception();
                    stop = true;
                }
            }
        } catch (...) {  // no room for the piece: the other threads take the rest
        }
    };
    const unsigned threads = std::min<size_t>(std::clamp(std::thread::hardware_concurrency(), 1u, MOST_THREADS),
                                               std::max<size_t>(entries.size(), 1));
    {
        std::vector<std::jthread> helpers;
        try {
            for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
        } catch (const std::system_error&) {  // no more threads to be had: fewer do the work
        }
        work();
    }
    for (const auto& f : failed)
        if (f) std::rethrow_exception(f);
    if (next < entries.size()) throw std::bad_alloc();  // not one thread could hold its piece
}

} // namespace

size_t FileDigests::check(const std::string& listPath) {
    size_t slash = listPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : listPath.substr(0, slash + 1);
    const std::string shownList = slash == std::string::npos ? listPath : listPath.substr(slash + 1);
    const std::vector<Entry> entries = parseList(readChecked(shownList, listPath, MAX_LIST_BYTES).toString(), shownList);
    checkEntries(entries, folder);
    return entries.size();
}

} // namespace kit
