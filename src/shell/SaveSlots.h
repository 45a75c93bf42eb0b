#pragma once
// The names of the save slots, in the order the save and load screens list them: every
// entry of the saves folder, newest first, entries of the same time in the folder's own
// order (unfinished temporary files left out). The folder is read and ordered a step at
// a time (listMore), so that a screen over a folder of any size opens at once and lists
// it over its first frames; the names are there once the listing is complete. The
// autosaves kept from earlier games (regular files of their names only, no links) are
// shown by their age, not by their file names.
// It also names what a slot file's head starts with, for the slot rows that read only the
// head and for the saved game that writes it.
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kit/FolderListing.h"
#include "shell/SlotOrder.h"

class SaveSlots {
public:
    // A step works a piece at a time (a chunk of ENTRIES_A_CHUNK entries read, a piece of
    // the ordering, NAMES_A_PIECE names put in order) until it has taken STEP_MS (one piece
    // at the least), so that a slow disk or a busy machine spreads a large folder over more
    // frames rather than making one frame long. A folder of at most ORDERED_AT_ONCE slots
    // is ordered in the step that reads its last: a usual folder is listed in the first.
    static constexpr size_t ENTRIES_A_CHUNK = 256, NAMES_A_PIECE = 4096, ORDERED_AT_ONCE = 4096;
    static constexpr double STEP_MS = 10;

    // A slot file starts with its version (Main::VERSION when written now; none older
    // than OLDEST_VERSION is read) and, from the current version on, the location byte:
    // NO_LOCATION for a game saved outside an area, else followed by the tile.
    static constexpr int OLDEST_VERSION = 12;
    static constexpr int NO_LOCATION = 255;

    // Starts listing the saves folder; a missing folder lists no slot.
    static SaveSlots ofFolder();
    // A listing complete from the start, of these names in this order.
    SaveSlots(std::vector<std::string> names);

    // Lists, orders or puts in order the next pieces; answers whether the listing is complete.
    bool listMore();
    bool complete() const { return stage == Stage::Complete; }
    // The slot names once complete (none before).
    const std::vector<std::string>& names() const { return listed; }
    // What the screens show for slot i: the kept autosaves by their age, newest first as
    // listed (KeptAutosaves::label); any other slot by its name.
    std::string shownName(size_t i) const;

private:
    enum class Stage { Reading, Ordering, Gathering, Complete };

    SaveSlots() = default;
    void workOnePiece();
    void readChunk();
    void gatherPiece();

    Stage stage = Stage::Reading;
    std::optional<kit::FolderListing> folder;  // while reading
    // The slots read, in the folder's order (growing without moving what it holds), and
    // their order; both let go once complete.
    std::deque<std::string> found;
    std::set<size_t> keptFound;  // where in found the kept autosaves are
    SlotOrder order;
    std::vector<std::string> gathered;  // the names put in order so far
    std::vector<std::string> listed;
    std::vector<size_t> keptAt;  // where the kept autosaves are listed, in order
};
