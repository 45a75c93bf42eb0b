// The running game on its way out: to a stream the save screens keep, to the slot
// "autosave", and the last game's automatic save kept aside when a new game begins. The
// stream itself is written by the hook the controller sets (Main::writeGame).
#include <stdexcept>

#include "kit/Files.h"
#include "shell/Main.h"

Main::WriteGame Main::writeGame = nullptr;
Main::ShowLoaded Main::showLoaded = nullptr;

void Main::save(kit::ByteArray& bytes) {
    if (!writeGame) throw std::logic_error("no writer of saved games is set");
    header_pos = writeGame(bytes);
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
