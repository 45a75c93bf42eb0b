#pragma once
// Watches the kit's flushes to the disk while it lives: each file or folder a write
// flushes is recorded with what it held then, and with what the watched file held at
// that moment, before the flush goes ahead. What a power cut would leave follows from the
// order: a file that took its name before its bytes were flushed may come back empty, and
// a rename whose folder was never flushed may come undone.
//
//   SyncLog log("saves/save001");
//   ... save the game ...
//   EXPECT_TRUE(log.wroteWhole());
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kit/Files.h"

namespace kit_test {

class SyncLog {
public:
    struct Flush {
        std::filesystem::path path;          // as the system names what was flushed
        bool folder = false;
        std::string bytes;                   // a file's contents as flushed
        std::optional<std::string> watched;  // the watched file's contents then (none: not there)
    };

    explicit SyncLog(std::filesystem::path watched) : watched_(std::filesystem::absolute(watched)) {
        current() = this;
        kit::Files::setSyncCall(&record);
    }
    ~SyncLog() {
        kit::Files::setSyncCall(nullptr);
        current() = nullptr;
    }
    SyncLog(const SyncLog&) = delete;
    SyncLog& operator=(const SyncLog&) = delete;

    const std::vector<Flush>& flushes() const { return flushes_; }

    // Whether the watched file went to the disk whole: its present bytes were flushed in a
    // file beside it while its name still held what it held before, then its folder was
    // flushed once the name held them.
    ::testing::AssertionResult wroteWhole() const {
        auto now = contents(watched_);
        if (!now) return ::testing::AssertionFailure() << watched_ << " was not written";
        const auto folder = std::filesystem::canonical(watched_.parent_path());
        bool fileFirst = false;
        for (const Flush& f : flushes_) {
            if (!f.folder && f.path.parent_path() == folder && f.bytes == *now && f.watched != now) fileFirst = true;
            if (f.folder && f.path == folder && f.watched == now) {
                if (fileFirst) return ::testing::AssertionSuccess();
                return ::testing::AssertionFailure() << "the folder was flushed, but the bytes were not before the rename";
            }
        }
        return ::testing::AssertionFailure() << (fileFirst ? "the folder was not flushed after the rename"
                                                           : "the bytes were not flushed before the rename")
                                             << " (" << flushes_.size() << " flushes)";
    }

private:
    static SyncLog*& current() {
        static SyncLog* log = nullptr;
        return log;
    }

    static std::optional<std::string> contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static int record(int fd) {
        if (SyncLog* log = current()) {
            Flush f;
            std::string link = "/proc/self/fd/" + std::to_string(fd);
            char target[PATH_MAX];
            ssize_t n = ::readlink(link.c_str(), target, sizeof target);
            if (n > 0) f.path.assign(std::string(target, static_cast<size_t>(n)));
            struct stat st;
            f.folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
            if (!f.folder) f.bytes = contents(link).value_or("");
            f.watched = contents(log->watched_);
            log->flushes_.push_back(std::move(f));
        }
        return ::fsync(fd);
    }

    std::filesystem::path watched_;
    std::vector<Flush> flushes_;
};

} // namespace kit_test
