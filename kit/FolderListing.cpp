/*
 * Keeps the folder's stream open between reads so that each goes on where the last stopped; the
 * stream doubles as the state, null once the listing is complete.
 */
#include "kit/FolderListing.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <limits>
#include <string_view>
#include <utility>

namespace kit {

FolderListing::FolderListing(const std::string& path) : dir_(::opendir(path.c_str())) {}

FolderListing::~FolderListing() { close(); }

FolderListing::FolderListing(FolderListing&& other) noexcept
    : dir_(std::exchange(other.dir_, nullptr)), entries_(std::move(other.entries_)) {}

FolderListing& FolderListing::operator=(FolderListing&& other) noexcept {
    if (this != &other) {
        // The stream held so far would leak if it were overwritten unclosed.
        close();
        dir_ = std::exchange(other.dir_, nullptr);
        entries_ = std::move(other.entries_);
    }
    return *this;
}

void FolderListing::close() {
    if (dir_) ::closedir(dir_);
    dir_ = nullptr;
}

bool FolderListing::readMore(size_t most) {
    for (size_t read = 0; dir_ && read < most;) {
        const dirent* e = ::readdir(dir_);
        // A read error also gives null here, so it ends the listing just as running out of entries
        // does.
        if (!e) {
            close();
            break;
        }
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        ++read;
        struct stat st;
        // By the folder's own descriptor: no path to look up again for each entry.
        constexpr int64_t NANOS = 1000000000;
        const bool known = ::fstatat(::dirfd(dir_), e->d_name, &st, 0) == 0;
        int64_t modified = known ? int64_t(st.st_mtim.tv_sec) * NANOS + st.st_mtim.tv_nsec
                                 : std::numeric_limits<int64_t>::min();
        entries_.push_back({std::string(name), modified});
    }
    // With three entries, readMore(3) still answers false: the end shows only when a later call
    // reads past the last one.
    return complete();
}

} // namespace kit
