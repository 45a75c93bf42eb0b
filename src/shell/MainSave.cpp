// The saved game on its way in and out: saving, loading with refusal of damaged
// streams, and the automatic save.
#include "Main.h"
#include "SavedGame.h"
#include "map/MapLocation.h"
#include "map/MapRenderer.h"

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
    SavedGame::markSaved();
    // A game saved inside a location resumes there, at the saved tile; any other on the map.
    auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::at(game.resumeAt).get());
    if (game.location != SavedGame::NO_LOCATION && place && place->area) {
        place->doEnter(game.tileX, game.tileY);
        return true;
    }
    if (instance) instance->setView(std::make_shared<map::MapRenderer>(), true);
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
