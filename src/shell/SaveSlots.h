#pragma once
// The names of the save slots, in the order the save and load screens list them: every
// entry of the saves folder, newest first, entries of the same time in the folder's own
// order (unfinished temporary files left out). The folder is read a step at a time
// (listMore), so that a screen over a folder of any size opens at once and lists it over
// its first frames; the names are there once the listing is complete.
#include <optional>
#include <string>
#include <vector>

#include "kit/FolderListing.h"

class SaveSlots {
public:
    // A step reads the folder a chunk of entries at a time until it has taken STEP_MS (one
    // chunk at the least), so that a slow disk or a busy machine spreads a large folder
    // over more frames rather than making one frame long; a usual folder is listed in the
    // first step. A folder of at most ORDERED_AT_ONCE entries is ordered in the step that
    // reads its last, a larger one in a step of its own.
    static constexpr size_t ENTRIES_A_CHUNK = 256, ORDERED_AT_ONCE = 4096;
    static constexpr double STEP_MS = 10;

    // Starts listing the saves folder; a missing folder lists no slot.
    static SaveSlots ofFolder();
    // A listing complete from the start, of these names in this order.
    SaveSlots(std::vector<std::string> names);

    // Lists the next entries, or orders them once the folder is read; answers whether the
    // listing is complete.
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
