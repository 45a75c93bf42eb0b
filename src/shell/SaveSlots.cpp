/*
 * Builds the list of save slots in small pieces, so that a large folder need not hold up one call.
 * The caller repeats listMore until it answers true: names are read in chunks, their times are put
 * in order, and the names are then moved into that order. The finished list appears in one step at
 * the end. A list made from given names is complete at once and keeps their order.
 */
#include "shell/SaveSlots.h"

#include <algorithm>
#include <chrono>

#include "kit/Files.h"
#include "shell/KeptAutosaves.h"
#include "shell/Main.h"

SaveSlots SaveSlots::ofFolder() {
    SaveSlots slots;
    slots.folder.emplace(Main::SAVES_DIR);
    return slots;
}

SaveSlots::SaveSlots(std::vector<std::string> names) : stage(Stage::Complete), listed(std::move(names)) {
    for (size_t i = 0; i < listed.size(); ++i)
        if (KeptAutosaves::isKeptIn(Main::SAVES_DIR, listed[i])) keptAt.push_back(i);
}

// The binary search needs keptAt ascending, which both places that fill it ensure. With kept
// autosaves at 2 and 5, index 5 is labelled as number 2 of 2.
std::string SaveSlots::shownName(size_t i) const {
    auto at = std::lower_bound(keptAt.begin(), keptAt.end(), i);
    if (at == keptAt.end() || *at != i) return listed.at(i);
    return KeptAutosaves::label(static_cast<int>(at - keptAt.begin()) + 1, static_cast<int>(keptAt.size()));
}

bool SaveSlots::listMore() {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    while (!complete()) {
        workOnePiece();
        // A short list is ordered and gathered in one call, whatever the time; otherwise each call
        // still does at least one piece.
        const bool usual = stage != Stage::Reading && found.size() <= ORDERED_AT_ONCE;
        if (!usual && std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= STEP_MS) break;
    }
    return complete();
}

void SaveSlots::workOnePiece() {
    switch (stage) {
    case Stage::Reading: return readChunk();
    case Stage::Ordering:
        if (order.orderMore()) stage = Stage::Gathering;
        return;
    case Stage::Gathering: return gatherPiece();
    case Stage::Complete: return;
    }
}

// The entries are taken from the listing chunk by chunk: no array of them all is ever
// grown or copied.
void SaveSlots::readChunk() {
    const bool read = folder->readMore(ENTRIES_A_CHUNK);
    for (auto& entry : folder->takeEntries()) {
        if (kit::Files::isTemporaryName(entry.name)) continue;
        // The time, the kept index and the name must share one position, so a temporary name is
        // skipped before any is added.
        order.add(entry.modified);
        // Only a regular file itself can be a kept autosave: a link, a folder or a FIFO of
        // such a name is listed by its name.
        if (KeptAutosaves::isKeptIn(Main::SAVES_DIR, entry.name)) keptFound.insert(found.size());
        found.push_back(std::move(entry.name));
    }
    if (!read) return;
    folder.reset();
    stage = Stage::Ordering;
    gathered.reserve(found.size());
}

void SaveSlots::gatherPiece() {
    const size_t to = std::min(gathered.size() + NAMES_A_PIECE, found.size());
    while (gathered.size() < to) {
        const size_t from = order.at(gathered.size());
        gathered.push_back(std::move(found[from]));
        if (keptFound.count(from)) keptAt.push_back(gathered.size() - 1);
    }
    if (gathered.size() < found.size()) return;
    listed = std::move(gathered);
    found = {};
    keptFound = {};
    order = {};
    stage = Stage::Complete;
}
