#pragma once
// Whole-file access for the game's saves, data files and reports. Every write that
// replaces a file goes through a temporary file in the same folder, flushed to the disk,
// and a rename that is flushed in turn, so neither a crash, a full disk nor a power cut
// leaves a file half written: the old contents or the new ones are there, whole.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/ByteArray.h"

namespace kit {

// Raised by every file operation that cannot do what it was asked; the text names
// the path and the system's reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Files {
public:
    static bool exists(const std::string& path);
    static bool isDirectory(const std::string& path);

    // The whole file; FileError when it is missing, unreadable or longer than
    // maxSize bytes (then nothing past the limit is read).
    static ByteArray readBytes(const std::string& path, size_t maxSize = std::numeric_limits<size_t>::max());
    static std::string readText(const std::string& path);

    // Replaces (or creates) the file atomically. The folder must exist.
    static void writeBytes(const std::string& path, const uint8_t* data, size_t size);
    static void writeBytes(const std::string& path, const ByteArray& bytes);
    static void writeText(const std::string& path, std::string_view text);

    // One level; an existing folder is fine, a missing parent is an error.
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

    // True for the names writeBytes gives its temporary files.
    static bool isTemporaryName(std::string_view name);

    // For tests of what an interrupted save leaves: the next replacing write stops
    // after `bytes` bytes of its temporary file, as a full disk would (ENOSPC).
    static void failNextWriteAfter(size_t bytes);
};

} // namespace kit
