#pragma once
// Whole-file access for the game's saves, data files and reports. Every write that
// replaces a file goes through a temporary file in the same folder, flushed to the disk,
// and a rename that is flushed in turn, so neither a crash, a full disk nor a power cut
// leaves a file half written: the old contents or the new ones are there, whole.
// Files are written private to the user, as a store of credentials is: a new file gets
// PRIVATE_FILE_MODE (0600) and a new folder PRIVATE_FOLDER_MODE (0700). A file replaced
// keeps its permissions narrowed to those (0644 comes back 0600, 0444 comes back 0400):
// a write never widens what was set.
// Reading takes regular files only: a folder, a FIFO or a device under a file's name is
// refused at once, without being opened for long or read (a FIFO would block the game,
// a device would never end). A reader that wants the file under a name itself, never what
// a link of that name leads to, asks for links to be refused.
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ByteArray.h"

namespace kit {

// Raised by every file operation that cannot do what it was asked; the text names
// the path and the system's reason, error() the system's error number (0 when the
// reason is none of the system's, such as a file that is not a regular file).
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& what, int error = 0) : std::runtime_error(what), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};

class Files {
public:
    static constexpr unsigned PRIVATE_FILE_MODE = 0600, PRIVATE_FOLDER_MODE = 0700;

    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);

    static bool isRegularFile(const std::string& path);

    // Whether a read goes on through a link at the path's last step or takes it for no file.
    enum class Links { Follow, Refuse };

    // The whole file; FileError when it is missing, unreadable, not a regular file or
    // longer than maxSize bytes (then nothing past the limit is read).
    static ByteArray readBytes(const std::string& path, size_t maxSize = std::numeric_limits<size_t>::max());
    static std::string readText(const std::string& path, size_t maxSize = std::numeric_limits<size_t>::max());
    // A descriptor for reading a regular file of at most maxSize bytes, and its size;
    // FileError as for readBytes, and for a link when links are refused (error() ELOOP, the
    // text saying it is a link). The caller closes it.
    static int openForReading(const std::string& path, size_t maxSize, size_t& size, Links links = Links::Follow);
    // Bytes read from files by this process so far: tests and benchmarks bound the work
    // of a frame by it.
    static uint64_t bytesRead();
    static void countRead(size_t bytes);

    // Replaces (or creates) the file atomically. The folder must exist.
    static void writeBytes(const std::string& path, const uint8_t* data, size_t size);
    static void writeBytes(const std::string& path, const ByteArray& bytes);
    static void writeText(const std::string& path, std::string_view text);
    // As writeText, and beforeReplacing runs once the new contents are on the disk whole,
    // just before they take the path (what stands there may be moved out of the way then,
    // never sooner); should it throw, nothing is written and the error goes on.
    static void writeText(const std::string& path, std::string_view text, const std::function<void()>& beforeReplacing);
    // Writes a file under a name nothing takes, as writeBytes writes it (whole, flushed,
    // private): the name is taken only if nothing stands there at that moment (another
    // program may have made a file of that name since the caller looked), never over it.
    // Answers false, leaving nothing behind, when the name is taken; FileError as for
    // writeBytes.
    static bool writeNewBytes(const std::string& path, const ByteArray& bytes);

    // One level; an existing folder is fine (its permissions left as they are), a missing
    // parent is an error.
    static void createDirectory(const std::string& path);
    // Every missing level.
    static void createDirectories(const std::string& path);

    // The entry names of a folder in the order the system lists them ("." and ".."
    // and our own unfinished temporary files left out).
    static std::vector<std::string> listDirectory(const std::string& path);

    // Last modification, in seconds since the epoch with the fraction the system keeps.
    static double modificationTime(const std::string& path);

    // Removes a file; a missing one is not an error.
    static void remove(const std::string& path);
    // Moves whatever the path names (a damaged file, a FIFO, a folder) out of the way
    // without removing anything: to <path>.<tag>, or <path>.<tag>-2, -3 … -MOST_ASIDE_NAMES
    // when that is taken. Returns the new path; FileError when it cannot be moved.
    static constexpr int MOST_ASIDE_NAMES = 100;
    static std::string moveAside(const std::string& path, const std::string& tag);
    // The name moveAside tries n-th (from 1).
    static std::string asideName(const std::string& path, const std::string& tag, int n);

    // Narrows what a file written before these rules (or by hand) lets others do: a regular
    // file to its owner's read and write bits (0644 becomes 0600), a folder to its owner's
    // (0755 becomes 0700). A link is not followed, and anything else, or nothing, is left
    // alone. FileError when the mode cannot be changed.
    static void makePrivate(const std::string& path);
    // FileError ("Cannot write in ...") unless this process may make and rename files in
    // the folder.
    static void checkWritable(const std::string& folder);

    // True for the names writeBytes gives its temporary files.
    static bool isTemporaryName(std::string_view name);
    // Removes the temporary files in a folder that an interrupted write left behind:
    // those named exactly as writeBytes names them whose writer no longer runs, and any
    // not touched for STALE_TEMPORARY_SECONDS (no write takes that long, and process ids
    // come round again). Nothing else is touched; a folder that cannot be listed is
    // left alone. Answers how many went.
    static constexpr double STALE_TEMPORARY_SECONDS = 10 * 60;
    static int removeStaleTemporaries(const std::string& folder);

    // For tests of what an interrupted save leaves: the next replacing write (after
    // writesFirst whole ones) stops after `bytes` bytes of its temporary file, as a full
    // disk would (ENOSPC).
    static void failNextWriteAfter(size_t bytes, unsigned writesFirst = 0);

    // The call that flushes a written file, then its folder, to the disk: ::fsync, unless a
    // test puts in one of its own to see what is flushed and when (nullptr puts ::fsync back).
    using SyncCall = int (*)(int fd);
    static void setSyncCall(SyncCall call);
};

} // namespace kit
