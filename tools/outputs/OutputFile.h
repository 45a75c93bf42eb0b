#pragma once
// How every build step writes a file: through a temporary of the writer's own,
// "<file>.<process>-<n>.tmp", made afresh (never opened when something stands at its name)
// and locked while it is written, then renamed over the file, so that a stopped build never
// leaves half a file, a write never goes through a link to somewhere else, and two writers
// of one file (two builds, two copies) never take each other's temporary: each puts its
// own whole bytes in place, the last to finish last. What stands at the file's name is
// cleared first, and so are the temporaries of that file no writer holds (a stopped
// build's, or "<file>.tmp" of an earlier build); anything but a regular file there (a
// link, a folder, a FIFO), which the build did not make and which may hold or point at
// what someone keeps, is moved aside, beside it, to "<name>.set-aside" (or "-2", "-3" ...),
// and the step says where on its output. The folders the file goes in are the caller's to
// make its own (OutputFolder).
//
//   OutputFile out(path);              // clears the names, opens the temporary
//   std::fwrite(..., out.stream());    // or any writer of a FILE*
//   out.commit();                      // closes it and puts it in place
//
// An OutputFile dropped before commit() removes its temporary. Every failure throws
// std::runtime_error naming the file and the system's reason; a write past the disk's room
// or the file-size limit (ulimit -f) is such a failure, and then nothing is put in place.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outputs {

class OutputFile {
public:
    // What anything but a regular file standing where a step writes is renamed to, beside it.
    static constexpr const char* SET_ASIDE_TAG = "set-aside";
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp";

    explicit OutputFile(std::string path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() { return stream_; }
    // Closes the temporary and renames it over the file. With keepIfSame, a file that
    // already holds the same bytes is left as it is (its time too) and the temporary goes.
    void commit(bool keepIfSame = false);

    // The whole file at once.
    static void write(const std::string& path, std::string_view bytes, bool keepIfSame = false);

    // What was found at a path the build writes, not a regular file, and where it went.
    struct SetAside {
        const char* kind;  // "a link", "a folder", "a FIFO", "a special file"
        std::string to;
        // What the build says of it, the path shown as given: "\"data/x\" is a link: moved to ...".
        std::string said(const std::string& shown) const;
    };
    // Anything but a regular file at the path moved aside; none when nothing or a file is there.
    // std::runtime_error when it cannot be moved.
    static std::optional<SetAside> moveAsideIfNotOurs(const std::string& path);

    // Removes the temporaries of the file at `path` that no writer holds, and moves aside
    // anything but a regular file under such a name: what was moved, said.
    static std::vector<std::string> clearStaleTemporaries(const std::string& path);
    // Whether a name in a folder is one of the temporaries of the file named `base` there.
    static bool isTemporaryOf(std::string_view name, std::string_view base);

private:
    void openTemporary();
    bool sameAsFile() const;
    // Removes the temporary and lets it go.
    void drop();
    // Drops the temporary and throws, naming the file and the system's reason.
    [[noreturn]] void failWith(const char* what, int err);

    std::string path_, temporary_;
    int lock_ = -1;  // the temporary, locked for as long as it lies beside the file
    std::FILE* stream_ = nullptr;
};

} // namespace outputs
