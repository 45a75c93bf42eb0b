#pragma once
// The list of files a build made, with the size and MD5 digest of each, and the check
// that every file on it is still there as it was written: nothing missing, nothing cut
// short, grown or changed. A line a file, in the list's order:
//     <32 hex digits> <size in bytes> <path relative to the list's folder>
// A file is read only when its size is right, and no further than that size.
#include <string>
#include <vector>

#include "kit/Files.h"

namespace kit {

// A file of the list that is not as it was written; path() is the path as listed.
class FileCheckError : public FileError {
public:
    enum class Problem {
        Missing,     // no such file (or a path the list cannot name)
        NotAFile,    // a folder, a FIFO or a device in its place
        Damaged,     // another size or other bytes (or, for the list, a line that does not read)
        Unreadable,  // there, but the system would not let it be read: error() says why
    };
    FileCheckError(std::string path, Problem problem, int error = 0);

    const std::string& path() const { return path_; }
    Problem problem() const { return problem_; }
    // The system's error number for an unreadable file, else 0.
    int error() const { return error_; }

private:
    std::string path_;
    Problem problem_;
    int error_;
};

class FileDigests {
public:
    // The list's text for files of a folder (paths relative to it); FileError when one
    // cannot be read.
    static std::string describe(const std::string& folder, const std::vector<std::string>& paths);
    // Checks the list at listPath, then every file it names, paths taken from the list's
    // folder, a few files at once on threads of their own; throws FileCheckError for the
    // list when it does not read whole, else for the first file in the list's order that
    // fails. Answers how many files were checked.
    static size_t check(const std::string& listPath);
};

} // namespace kit
