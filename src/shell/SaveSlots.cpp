#include "shell/SaveSlots.h"

#include <algorithm>
#include <chrono>

#include "kit/Files.h"
#include "shell/Main.h"

SaveSlots SaveSlots::ofFolder() {
    SaveSlots slots;
    slots.folder.emplace(Main::SAVES_DIR);
    return slots;
}

SaveSlots::SaveSlots(std::vector<std::string> names) : listed(std::move(names)) {}

bool SaveSlots::listMore() {
    if (!folder) return true;
    const bool read = folder->complete();
    const auto start = std::chrono::steady_clock::now();
    while (!folder->readMore(ENTRIES_A_CHUNK) &&
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() < STEP_MS) {
    }
    if (folder->complete() && (read || folder->entries().size() <= ORDERED_AT_ONCE)) order();
    return complete();
}

// Sorts small keys, not the entries: a folder of a hundred thousand is ordered within a frame.
void SaveSlots::order() {
    auto entries = folder->takeEntries();
    folder.reset();
    std::erase_if(entries, [](const auto& e) { return kit::Files::isTemporaryName(e.name); });
    struct Key {
        int64_t modified;
        size_t listedAt;  // the folder's own order among equal times
    };
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) keys.push_back({entries[i].modified, i});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.listedAt < b.listedAt;
    });
    listed.reserve(keys.size());
    for (const Key& k : keys) listed.push_back(std::move(entries[k.listedAt].name));
}
