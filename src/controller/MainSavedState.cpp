// Main's record of the game as the player last saved or loaded it, against which quitting
// tells whether anything would be lost.
#include "controller/SavedGame.h"
#include "shell/Main.h"

std::optional<uint64_t> Main::saved_print;

void Main::noteSaved() { saved_print = player ? std::optional(SavedGame::fingerprint()) : std::nullopt; }

bool Main::unchangedSinceSaved() { return player && saved_print && *saved_print == SavedGame::fingerprint(); }
