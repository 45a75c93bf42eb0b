#include "SaveSlots.h"

#include <algorithm>

#include "Main.h"
#include "kit/Files.h"

SaveSlots SaveSlots::ofFolder() {
    SaveSlots slots;
    slots.folder.emplace(Main::SAVES_DIR);
    return slots;
}

SaveSlots::SaveSlots(std::vector<std::string> names) : listed(std::move(names)) {}

bool SaveSlots::listMore() {
    if (folder && folder->readMore(ENTRIES_PER_STEP)) order();
    return complete();
}

void SaveSlots::order() {
    auto entries = folder->takeEntries();
    folder.reset();
    std::erase_if(entries, [](const auto& e) { return kit::Files::isTemporaryName(e.name); });
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.modified > b.modified; });
    listed.reserve(entries.size());
    for (auto& e : entries) listed.push_back(std::move(e.name));
}
