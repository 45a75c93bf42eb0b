// The saved game on its way in: loading, with refusal of damaged streams, and the loaded
// game shown where it was saved (the way out is the shell's, shell/MainSaving.cpp).
#include "controller/SavedGame.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "shell/Main.h"

namespace {

// Shows a game just loaded where it was saved: inside its location at the saved tile (no
// transition, no autosave), or on the world map.
void showWhereSaved(const SavedGame& game) {
    auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::at(game.resumeAt).get());
    if (game.location != SavedGame::NO_LOCATION && place && place->area) {
        place->doEnter(game.tileX, game.tileY);
        return;
    }
    if (Main::instance) Main::instance->setView(std::make_shared<map::MapRenderer>(), true);
}

} // namespace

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
    showWhereSaved(game);
    noteSaved();  // as it lies in its slot
    return true;
}
