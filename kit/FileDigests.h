#pragma once
// The list of files a build made, with the size and digest (Xxh64) of each, and the checks
// that a file on it is still as it was written: nothing missing, cut short, grown or
// changed. A line a file, in the list's order:
//     <16 hex digits> <size in bytes> <path relative to the list's folder>
// Two ways to check, for two moments: checkSizes() looks at every file's kind, size and
// rights (and at the folders it lies in) without reading a byte (the game's start, which may not wait for megabytes it
// does not need yet), checkBytes() compares what was read of a file with its digest (the
// game's reads, each file as it is first used); checkFile() reads one file whole (the
// build, before it trusts what it wrote last time).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kit/Files.h"

namespace kit {

// A file of the list that is not as it was written, or a folder it lies in that is not
// one; path() is the path as listed (of the folder, the part of it that names the folder).
class FileCheckError : public FileError {
public:
    enum class Problem {
        Missing,     // no such file (or a path the list cannot name)
        NotAFile,    // a folder, a FIFO or a device in a file's place; anything but a folder in a folder's
        Link,        // a link in its place: the build wrote none, whatever it leads to
        Damaged,     // another size or other bytes (or, for the list, a line that does not read)
        Unreadable,  // there, but the system would not let it be read: error() says why
    };
    // What path() names.
    enum class Place { File, Folder };
    FileCheckError(std::string path, Problem problem, int error = 0, Place place = Place::File);

    const std::string& path() const { return path_; }
    Problem problem() const { return problem_; }
    Place place() const { return place_; }
    // The system's error number for an unreadable file, else 0.
    int error() const { return error_; }

private:
    std::string path_;
    Problem problem_;
    int error_;
    Place place_;
};

class FileDigests {
public:
    // The name of the list of a run folder's files, beside its manifest.
    static constexpr const char* RUN_LIST = "checksums";

    struct Entry {
        std::string digest;  // 16 lower-case hex digits
        uint64_t size = 0;
        std::string path;    // relative to the list's folder
    };

    // The list's text for files of a folder (paths relative to it); FileError when one
    // cannot be read.
    static std::string describe(const std::string& folder, const std::vector<std::string>& paths);
    // The list's line for an entry, its line feed included.
    static std::string lineOf(const Entry& entry);

    // The list at listPath, its paths taken from the list's folder; FileCheckError for
    // the list (named by its file name) when it is not there or does not read whole.
    static FileDigests read(const std::string& listPath);
    // A list's text, its paths taken from folder ("" for the working folder);
    // FileCheckError for shownList when a line does not read.
    static FileDigests parse(const std::string& text, const std::string& folder, const std::string& shownList);

    const std::vector<Entry>& entries() const { return entries_; }

    // Every listed file there, a regular file the process may read, of its listed size,
    // in folders that are folders; nothing is read, and no link is followed.
    // FileCheckError for the first in the list's order that is not. Answers how many files
    // were checked.
    size_t checkSizes() const;
    // The file read whole against its size and digest; FileCheckError when it differs.
    void checkFile(const Entry& entry) const;
    // Whether bytes read from a file (its path as it was opened) are what the list says
    // it holds: FileCheckError (Damaged, the path as listed) when they are not. A file
    // the list does not name passes.
    void checkBytes(const std::string& file, const uint8_t* data, size_t size) const;
    // Whether a file about to be read (its path as it will be opened) is reached through a
    // link, in its place or in a folder's, as the build never puts one: FileCheckError
    // (Link, naming the file or the folder) when it is. Whatever else is wrong is the
    // read's to find. A file the list does not name passes.
    void refuseLinks(const std::string& file) const;

private:
    FileDigests(std::string folder, std::vector<Entry> entries);
    std::string pathOf(const Entry& entry) const { return folder_ + entry.path; }

    std::string folder_;  // empty, or ending in '/'
    std::vector<Entry> entries_;
    std::map<std::string, size_t> byFile_;  // each entry's file, as a plain path, to its index
};

} // namespace kit
