#pragma once
// How every build step writes a file: through "<file>.tmp", made afresh and only by the
// step (never opened when something stands in its place), then renamed over the file, so
// that a stopped build never leaves half a file and a write never goes through a link to
// somewhere else. What stands at either name is cleared first: a temporary left by a
// stopped build is removed; anything but a regular file (a link, a folder, a FIFO), which
// the build did not make and which may hold or point at what someone keeps, is moved
// aside, beside it, to "<name>.set-aside" (or "-2", "-3" ...), and the step says where on
// its output.
//
//   OutputFile out(path);              // clears both names, opens the temporary
//   std::fwrite(..., out.stream());    // or any writer of a FILE*
//   out.commit();                      // closes it and puts it in place
//
// An OutputFile dropped before commit() removes its temporary. Every failure throws
// std::runtime_error naming the file and the system's reason.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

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

private:
    void clearTemporary() const;
    bool sameAsFile() const;

    std::string path_, temporary_;
    std::FILE* stream_ = nullptr;
};

} // namespace outputs
