#include "ui/LoadGame.h"

#include <exception>

#include "Main.h"
#include "kit/CompressedFile.h"
#include "tessary/Tessary.h"

namespace ui {

namespace {
constexpr int DOWNLOAD_Y = 0, LOAD_FIRST_SLOT_Y = SaveSlot::TITLED_HEIGHT;
}

LoadGame::LoadGame(const std::vector<std::string>& saves)
    : tessary::SlotList(SaveSlot::SLOT_HEIGHT * static_cast<int>(saves.size()) + SaveSlot::TITLED_HEIGHT) {
    addTitledRow("Download Save", "Click to load from Tessary/Net.", DOWNLOAD_Y,
                 [this](SaveSlot& r) { downloadSave(r); });
    for (size_t i = 0; i < saves.size(); ++i) {
        auto row = std::make_shared<SaveSlot>(saves[i], [this](SaveSlot& r) { loadGame(r); });
        row->y = LOAD_FIRST_SLOT_Y + SaveSlot::SLOT_HEIGHT * static_cast<int>(i);
        inner->addChild(row);
    }
    addHeader("Choose a Slot to Load");
}

void LoadGame::loadGame(SaveSlot& row) {
    if (isMoving() || !row.data || !row._name) return;
    Main::playSFX("click");
    kit::ByteArray bytes;
    try {
        // Read up to where the saved game ends: whatever follows it in the file is not read.
        bytes = Main::openSave(*row._name)->whole();
    } catch (const std::exception&) {
        Main::showMessage("The saved game could not be read!");
        return;
    }
    Main::startMosaic();
    // Main::load shows "Corrupted Save File" itself when it refuses the stream.
    Main::load(bytes);
}

void LoadGame::downloadSave(SaveSlot&) { tessary::Tessary::downloadSave(); }

} // namespace ui
