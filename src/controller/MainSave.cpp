// The saved game on its way in and out: saving, loading with refusal of damaged
// streams, the automatic save, and keeping the last game's automatic save when a new
// game begins.
#include "controller/SavedGame.h"
#include "kit/Files.h"
#include "shell/Main.h"

Main::ShowLoaded Main::showLoaded = nullptr;

void Main::save(kit::ByteArray& bytes) { header_pos = SavedGame::write(bytes); }

bool Main::load(kit::ByteArray& bytes, bool reportFailure) {
    SavedGame game;
    try {
        game = SavedGame::read(bytes);
    } catch (const CorruptSaveError&) {
        if (reportFailure) showMessage("Corrupted Save File");
        return false;
    }
    resetGame();
    game.apply();
    if (showLoaded) showLoaded(game);
    return true;
}

bool Main::autosave() {
    if (!player) return false;
    try {
        kit::ByteArray bytes;
        save(bytes);
        compress(bytes);
        saveFile(AUTOSAVE, bytes);
        return true;
    } catch (const std::exception&) {
        showMessage("The game could not be saved!");
        return false;
    }
}

void Main::keepAutosaveAside() {
    if (!saveExists(AUTOSAVE)) return;
    try {
        kit::Files::moveAside(std::string(SAVES_DIR) + "/" + AUTOSAVE, KEPT_AUTOSAVE_TAG);
    } catch (const kit::FileError&) {
        showMessage("The autosave of your last game could not be kept aside; this game's first autosave will "
                    "replace it.");
    }
}
