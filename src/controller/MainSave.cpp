// The saved game on its way in: loading, with refusal of damaged streams (the way out is
// the shell's, shell/MainSaving.cpp).
#include "controller/SavedGame.h"
#include "shell/Main.h"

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
