/*
 * Lists the save slots and writes the running game into the chosen one. A click reaches checkSave,
 * which picks a free name for a new slot or asks before reusing an old one; both paths end in
 * doSave. That closes the screen and announces success only once the file is written.
 */
#include "ui/SaveGame.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "FollowerType.h"
#include "Main.h"
#include "SavedGame.h"
#include "tessary/Tessary.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"

namespace ui {

namespace {
constexpr int NEW_SLOT_Y = 0, UPLOAD_Y = SaveSlot::TITLED_HEIGHT, FIRST_SLOT_Y = 2 * SaveSlot::TITLED_HEIGHT;
constexpr int SAVED_BOX_COLUMNS = 30;

std::string saveSlotName(int k) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", k);
    return std::string("save") + digits;
}
} // namespace

SaveGame::SaveGame(std::vector<std::string> saves)
    : tessary::SlotList(SaveSlot::SLOT_HEIGHT * (static_cast<int>(saves.size()) + 1)), saves(std::move(saves)) {
    // The follower kinds are put aside while the rows are built and restored at the end, so a
    // return added in between would skip the restore.
    auto kinds = FollowerType::resetStore();
    addTitledRow("New Save Slot", "Click to save in a new slot.", NEW_SLOT_Y, [this](SaveSlot& r) { checkSave(r); });
    addTitledRow("Upload Save", "Click to upload to Tessary/Net.", UPLOAD_Y, [this](SaveSlot& r) { uploadSave(r); });
    // The parameter of the same name has been moved from, so the member must be named through
    // this.
    for (size_t i = 0; i < this->saves.size(); ++i) {
        auto row = std::make_shared<SaveSlot>(this->saves[i], [this](SaveSlot& r) { checkSave(r); });
        row->y = FIRST_SLOT_Y + SaveSlot::SLOT_HEIGHT * static_cast<int>(i);
        inner->addChild(row);
    }
    addHeader("Choose a Slot to Save");
    FollowerType::restore(kinds);
}

bool SaveGame::containsSave(const std::string& name) const {
    return std::find(saves.begin(), saves.end(), name) != saves.end();
}

std::string SaveGame::newSlotName() const {
    // Takes the first gap: with save001 and save003 listed, the result is save002.
    for (int k = 1;; ++k)
        if (!containsSave(saveSlotName(k))) return saveSlotName(k);
}

void SaveGame::checkSave(SaveSlot& row) {
    if (isMoving()) return;
    Main::playSFX("click");
    if (row._name) {
        std::string name = *row._name;
        // The question may outlast this screen; the weak pointer then makes a late confirmation do
        // nothing.
        std::weak_ptr<SaveGame> weak = sharedAs<SaveGame>();
        Main::openMenuLater(std::make_shared<ConfirmWindow>("Are you sure you wish to overwrite this slot?", [weak, name] {
            if (auto s = weak.lock()) s->doSave(name);
        }));
    } else {
        doSave(newSlotName());
    }
}

void SaveGame::doSave(const std::string& name) {
    try {
        kit::ByteArray bytes;
        Main::save(bytes);
        Main::compress(bytes);
        Main::saveFile(name, bytes);
        // Reached only if no step before it threw, so a failed write does not mark the game as
        // saved.
        SavedGame::markSaved();
    } catch (const std::exception&) {
        Main::showMessage("The game could not be saved!");
        return;
    }
    beginClose();
    Main::openMenuLater(std::make_shared<DialogBox>("Game Successfully Saved!", nullptr,
                                                    DialogBoxOptions{.align = WindowAlign::Top, .columns = SAVED_BOX_COLUMNS, .lines = 1, .alignh = TextAlign::Centre}));
}

void SaveGame::uploadSave(SaveSlot&) { tessary::Tessary::uploadSave(); }

} // namespace ui
