#include "tessary/LoadGame.h"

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

bool LoadGame::handle_frame() {
    if (isClosing()) reading.reset();  // a screen on its way out loads nothing
    return SlotFolderList::handle_frame();
}

void LoadGame::loadGame(SaveSlot& row) {
    if (isMoving() || (reading && !reading->finished()) || !row.data || !row._name) return;
    Main::playSFX("click");
    auto started = SlotReading::of(*row._name, [](std::optional<kit::ByteArray> bytes) {
        if (!bytes) return Main::showMessage("The saved game could not be read!");
        Main::startMosaic();
        // Main::load shows "Corrupted Save File" itself when it refuses the stream.
        Main::load(*bytes);
    });
    reading = started;
    started->start();  // last: the game it loads may close this screen
}

void LoadGame::downloadSave(SaveSlot&) { tessary::Tessary::downloadSave(); }

} // namespace ui
