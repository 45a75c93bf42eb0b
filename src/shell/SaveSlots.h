#pragma once
// The names of the save slots, in the order the save and load screens list them: every
// entry of the saves folder, newest first, entries of the same time in the folder's own
// order (unfinished temporary files left out). The folder is read a bounded number of
// entries at a time (listMore), so that a screen over a folder of any size opens at once
// and lists it over its first frames; the names are there once the listing is complete.
#include <optional>
#include <string>
#include <vector>

#include "kit/FolderListing.h"

class SaveSlots {
public:
    // Entries read a step: a usual folder is listed in the first.
    static constexpr size_t ENTRIES_PER_STEP = 4096;

    // Starts listing the saves folder; a missing folder lists no slot.
    static SaveSlots ofFolder();
    // A listing complete from the start, of these names in this order.
    SaveSlots(std::vector<std::string> names);

    // Lists ENTRIES_PER_STEP more entries, or orders them once the folder is done (in the
    // same step when it held no more); answers whether the listing is complete.
    bool listMore();
    bool complete() const { return !folder; }
    // The slot names once complete (none before).
    const std::vector<std::string>& names() const { return listed; }

private:
    SaveSlots() = default;
    void order();

    std::optional<kit::FolderListing> folder;  // none once complete
    std::vector<std::string> listed;
};
