#pragma once
// A folder's entries with their modification times, read a bounded number at a time, so
// that a folder of any size can be listed without a long stop: each readMore() reads at
// most the entries it is given, and the listing is complete once the folder has none
// left. Entries come in the order the system lists them ("." and ".." left out); an entry
// whose time cannot be read (gone meanwhile) keeps the earliest time there is. A link's
// time is that of what it leads to. A folder that is missing or cannot be listed gives a
// complete, empty listing.
#include <dirent.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kit {

class FolderListing {
public:
    struct Entry {
        std::string name;
        int64_t modified;  // nanoseconds since the epoch, as exact as the system keeps it
    };

    explicit FolderListing(const std::string& path);
    ~FolderListing();
    FolderListing(FolderListing&& other) noexcept;
    FolderListing& operator=(FolderListing&& other) noexcept;
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // Reads at most `most` more entries; answers whether the listing is complete.
    bool readMore(size_t most);
    bool complete() const { return dir_ == nullptr; }
    const std::vector<Entry>& entries() const { return entries_; }
    // The entries read so far, the listing left with none (the next read starts afresh).
    std::vector<Entry> takeEntries() { return std::exchange(entries_, {}); }

private:
    void close();

    DIR* dir_ = nullptr;
    std::vector<Entry> entries_;
};

} // namespace kit
