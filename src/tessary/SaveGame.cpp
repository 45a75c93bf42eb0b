#include "tessary/SaveGame.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>

#include "kit/Files.h"
#include "model/FollowerType.h"
#include "shell/KeptAutosaves.h"
#include "shell/Main.h"
#include "tessary/Tessary.h"
#include "ui/ConfirmWindow.h"
#include "ui/Notice.h"

namespace ui {

namespace {
constexpr int NEW_SLOT_Y = 0, UPLOAD_Y = SaveSlot::TITLED_HEIGHT, FIRST_SLOT_Y = 2 * SaveSlot::TITLED_HEIGHT;

constexpr std::string_view SLOT_PREFIX = "save";
constexpr size_t SLOT_DIGITS = 3, MOST_SLOT_DIGITS = 18;
// A new slot's name found taken as it is written (another copy of the game saved there
// since the folder was listed) is passed for the next: a few are taken in a few seconds at
// the most, and a folder that refuses this many names is told as a failed save.
constexpr int MOST_NAMES_TRIED = 1000;

std::string saveSlotName(size_t k) {
    std::string digits = std::to_string(k);
    if (digits.size() < SLOT_DIGITS) digits.insert(0, SLOT_DIGITS - digits.size(), '0');
    return std::string(SLOT_PREFIX) + digits;
}

// k when the name is exactly the new-slot name of k ("save007" but not "save7" or "save0007").
std::optional<size_t> slotNumber(std::string_view name) {
    if (name.substr(0, SLOT_PREFIX.size()) != SLOT_PREFIX) return std::nullopt;
    std::string_view digits = name.substr(SLOT_PREFIX.size());
    if (digits.size() < SLOT_DIGITS || digits.size() > MOST_SLOT_DIGITS) return std::nullopt;
    size_t k = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec != std::errc() || end != digits.data() + digits.size() || saveSlotName(k) != name) return std::nullopt;
    return k;
}

// The first new-slot number from k on that no listed slot takes: past the listing, k itself.
size_t firstUnlisted(const std::vector<bool>& taken, size_t k) {
    while (k < taken.size() && taken[k]) ++k;
    return k;
}
} // namespace

SaveGame::SaveGame(SaveSlots slots) : SlotFolderList(std::move(slots), FIRST_SLOT_Y, [this](SaveSlot& r) { checkSave(r); }) {
    setsKindsAside = true;
    addTitledRow("New Save Slot", "Click to save in a new slot.", NEW_SLOT_Y, [this](SaveSlot& r) { checkSave(r); });
    addTitledRow("Upload Save", "Click to upload to Tessary/Net.", UPLOAD_Y, [this](SaveSlot& r) { uploadSave(r); });
    addHeader("Choose a Slot to Save");
}

void SaveGame::onListed() {
    if (newSlotWanted) saveToNewSlot();
}

bool SaveGame::containsSave(const std::string& name) const {
    return std::find(saves.begin(), saves.end(), name) != saves.end();
}

std::vector<bool> SaveGame::listedNumbers() const {
    // Of the numbers 1 to n + 1, n slots can take n at most: one is free.
    std::vector<bool> taken(saves.size() + 2, false);
    for (const auto& name : saves)
        if (auto k = slotNumber(name); k && *k < taken.size()) taken[*k] = true;
    return taken;
}

std::string SaveGame::newSlotName() const {
    return saveSlotName(firstUnlisted(listedNumbers(), 1));
}

void SaveGame::checkSave(SaveSlot& row) {
    if (isMoving()) return;
    Main::playSFX("click");
    if (row._name) {
        std::string name = *row._name;
        std::weak_ptr<SaveGame> weak = sharedAs<SaveGame>();
        Main::openMenuLater(std::make_shared<ConfirmWindow>("Are you sure you wish to overwrite this slot?", [weak, name] {
            if (auto s = weak.lock()) s->doSave(name);
        }));
    } else if (listed()) {
        saveToNewSlot();
    } else {
        newSlotWanted = true;
    }
}

void SaveGame::doSave(const std::string& name) {
    if (!KeptAutosaves::isKept(name)) {
        if (write(name)) closeSaved();
        return;
    }
    // Under that name the game would be an autosave to the screens and to the next new
    // games, which let the oldest go: it goes to a slot of the player's own instead.
    if (!writeNewSlot()) return;
    try {
        KeptAutosaves::removeReplaced(Main::SAVES_DIR, name);
    } catch (const kit::FileError& e) {
        std::fprintf(stderr, "The autosave saved over was kept: %s\n", e.what());
    }
    closeSaved();
}

void SaveGame::saveToNewSlot() {
    if (writeNewSlot()) closeSaved();
}

kit::ByteArray SaveGame::gameBytes() {
    kit::ByteArray bytes;
    Main::save(bytes);
    Main::compress(bytes);
    return bytes;
}

bool SaveGame::write(const std::string& name) {
    try {
        Main::saveFile(name, gameBytes());
        return true;
    } catch (const std::exception&) {
        Main::tellGameNotSaved();
        return false;
    }
}

bool SaveGame::writeNewSlot() {
    try {
        const kit::ByteArray bytes = gameBytes();
        // From newSlotName() on, the names the listing left free.
        const std::vector<bool> listed = listedNumbers();
        size_t k = firstUnlisted(listed, 1);
        for (int tried = 0; tried < MOST_NAMES_TRIED; ++tried, k = firstUnlisted(listed, k + 1))
            if (Main::saveNewFile(saveSlotName(k), bytes)) return true;
        throw SaveError("every new slot's name tried was taken as it was written");
    } catch (const std::exception&) {
        Main::tellGameNotSaved();
        return false;
    }
}

void SaveGame::closeSaved() {
    beginClose();
    Main::noteSaved();
    // Told aside, so that the player's next click on the map is not spent on it.
    Main::openMenuLater(std::make_shared<Notice>(SAVED));
}

void SaveGame::uploadSave(SaveSlot&) { tessary::Tessary::uploadSave(); }

} // namespace ui
