#include "tessary/LoadGame.h"

#include <exception>

#include "kit/CompressedFile.h"
#include "shell/Main.h"
#include "tessary/Tessary.h"

namespace ui {

namespace {
constexpr int DOWNLOAD_Y = 0, LOAD_FIRST_SLOT_Y = SaveSlot::TITLED_HEIGHT;
}

LoadGame::LoadGame(SaveSlots slots)
    : SlotFolderList(std::move(slots), LOAD_FIRST_SLOT_Y, [this](SaveSlot& r) { loadGame(r); }) {
    addTitledRow("Download Save", "Click to load from Tessary/Net.", DOWNLOAD_Y,
                 [this](SaveSlot& r) { downloadSave(r); });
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
