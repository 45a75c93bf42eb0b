#include "kit/FileDigests.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/Xxh64.h"

namespace kit {

namespace {

constexpr size_t DIGEST_DIGITS = 16;
// No list a build writes comes near this.
constexpr size_t MAX_LIST_BYTES = 1u << 20;

using Problem = FileCheckError::Problem;

using Place = FileCheckError::Place;

std::string problemText(Problem p, Place place) {
    switch (p) {
    case Problem::Missing: return "is missing";
    case Problem::NotAFile: return place == Place::Folder ? "is not a folder" : "is not a file";
    case Problem::Link: return "is a link";
    case Problem::Damaged: return "is damaged";
    case Problem::Unreadable: return "cannot be read";
    }
    return "";
}

using Entry = FileDigests::Entry;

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

// What lstat says of a path, as the check's problem; none when it is a regular file. A link
// is never followed: whatever it points at, the build did not write it there.
void checkKind(const std::string& shown, const std::string& path, struct stat& st) {
    if (::lstat(path.c_str(), &st) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) throw FileCheckError(shown, Problem::Missing);
        throw FileCheckError(shown, Problem::Unreadable, err);
    }
    if (S_ISLNK(st.st_mode)) throw FileCheckError(shown, Problem::Link);
    if (!S_ISREG(st.st_mode)) throw FileCheckError(shown, Problem::NotAFile);
}

// Each folder a listed path goes through below the list's folder, as lstat says of it: a
// link in a folder's place leads elsewhere, whatever it holds. A folder that is missing
// leaves the file missing, which checkKind names.
void checkFolders(const std::string& base, const std::string& listed) {
    for (size_t slash = listed.find('/'); slash != std::string::npos; slash = listed.find('/', slash + 1)) {
        const std::string folder = listed.substr(0, slash);
        struct stat st;
        if (::lstat((base + folder).c_str(), &st) != 0) {
            const int err = errno;
            if (err == ENOENT || err == ENOTDIR) return;
            throw FileCheckError(folder, Problem::Unreadable, err, Place::Folder);
        }
        if (S_ISLNK(st.st_mode)) throw FileCheckError(folder, Problem::Link, 0, Place::Folder);
        if (!S_ISDIR(st.st_mode)) throw FileCheckError(folder, Problem::NotAFile, 0, Place::Folder);
    }
}

// A listed file's place: its folders, then the file itself.
void checkPlace(const std::string& base, const Entry& e, struct stat& st) {
    checkFolders(base, e.path);
    checkKind(e.path, base + e.path, st);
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

// The digest of a listed file, never read past its listed size; a file of another size is
// damaged before a byte of it is read.
std::string digestChecked(const std::string& base, const Entry& e) {
    const std::string path = base + e.path;
    struct stat st;
    checkPlace(base, e, st);
    if (static_cast<uint64_t>(st.st_size) != e.size) throw FileCheckError(e.path, Problem::Damaged);
    ByteArray bytes = readChecked(e.path, path, e.size);
    if (bytes.length() != e.size) throw FileCheckError(e.path, Problem::Damaged);  // cut short meanwhile
    return Xxh64::hex(bytes.data(), bytes.length());
}

// A path as the system would take it, for comparing paths written two ways ("./data/x",
// "data//x" and "data/x" are one file).
std::string plainPath(const std::string& path) { return std::filesystem::path(path).lexically_normal().string(); }

} // namespace

FileCheckError::FileCheckError(std::string path, Problem problem, int error, Place place)
    : FileError("\"" + path + "\" " + problemText(problem, place) +
                    (error ? std::string(": ") + std::strerror(error) : ""),
                error),
      path_(std::move(path)),
      problem_(problem),
      error_(error),
      place_(place) {}

std::string FileDigests::describe(const std::string& folder, const std::vector<std::string>& paths) {
    std::string out;
    for (const auto& p : paths) {
        ByteArray bytes = Files::readBytes(folder + "/" + p);
        out += lineOf({Xxh64::hex(bytes.data(), bytes.length()), bytes.length(), p});
    }
    return out;
}

std::string FileDigests::lineOf(const Entry& e) { return e.digest + " " + std::to_string(e.size) + " " + e.path + "\n"; }

FileDigests::FileDigests(std::string folder, std::vector<Entry> entries)
    : folder_(std::move(folder)), entries_(std::move(entries)) {
    for (size_t i = 0; i < entries_.size(); ++i) byFile_[plainPath(pathOf(entries_[i]))] = i;
}

FileDigests FileDigests::parse(const std::string& text, const std::string& folder, const std::string& shownList) {
    if (text.empty() || text.back() != '\n') throw FileCheckError(shownList, Problem::Damaged);
    std::vector<Entry> entries;
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        std::string_view line = std::string_view(text).substr(at, nl - at);
        // A list that went through an editor or a copy that writes Windows line ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        Entry& e = entries.emplace_back();
        if (!parseLine(line, e)) throw FileCheckError(shownList, Problem::Damaged);
        at = nl + 1;
    }
    std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    return FileDigests(std::move(base), std::move(entries));
}

FileDigests FileDigests::read(const std::string& listPath) {
    size_t slash = listPath.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : listPath.substr(0, slash + 1);
    const std::string shownList = slash == std::string::npos ? listPath : listPath.substr(slash + 1);
    return parse(readChecked(shownList, listPath, MAX_LIST_BYTES).toString(), folder, shownList);
}

size_t FileDigests::checkSizes() const {
    for (const Entry& e : entries_) {
        const std::string path = pathOf(e);
        struct stat st;
        checkPlace(folder_, e, st);
        if (static_cast<uint64_t>(st.st_size) != e.size) throw FileCheckError(e.path, Problem::Damaged);
        if (::access(path.c_str(), R_OK) != 0) throw FileCheckError(e.path, Problem::Unreadable, errno);
    }
    return entries_.size();
}

void FileDigests::checkFile(const Entry& e) const {
    if (digestChecked(folder_, e) != e.digest) throw FileCheckError(e.path, Problem::Damaged);
}

void FileDigests::checkBytes(const std::string& file, const uint8_t* data, size_t size) const {
    auto it = byFile_.find(plainPath(file));
    if (it == byFile_.end()) return;
    const Entry& e = entries_[it->second];
    if (size != e.size || Xxh64::hex(data, size) != e.digest) throw FileCheckError(e.path, Problem::Damaged);
}

void FileDigests::refuseLinks(const std::string& file) const {
    auto it = byFile_.find(plainPath(file));
    if (it == byFile_.end()) return;
    const Entry& e = entries_[it->second];
    struct stat st;
    try {
        checkPlace(folder_, e, st);
    } catch (const FileCheckError& found) {
        if (found.problem() == Problem::Link) throw;
    }
}

} // namespace kit
