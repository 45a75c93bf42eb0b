// The saved game on its way in and out: saving, loading with refusal of damaged
// streams, and the automatic save.
#include "Main.h"
#include "SavedGame.h"
#include "placeholders/PlaceholderViews.h"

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
    // The game resumes on the world map; re-entering the saved area comes with areas.
    if (instance) instance->setView(std::make_shared<PlaceholderMapRenderer>(), true);
    return true;
}

bool Main::autosave() {
    if (!player) return false;
    try {
        kit::ByteArray bytes;
        save(bytes);
        compress(bytes);
        saveFile("autosave", bytes);
        return true;
    } catch (const std::exception&) {
        showMessage("The game could not be saved!");
        return false;
    }
}
