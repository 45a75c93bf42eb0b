// The running game on its way out: to a stream the save screens keep, and to the slot
// "autosave". The stream itself is written by the hook the controller sets (Main::writeGame).
#include <stdexcept>

#include "kit/Files.h"
#include "kit/PieceDeflater.h"
#include "shell/Main.h"

Main::WriteGame Main::writeGame = nullptr;

void Main::save(kit::ByteArray& bytes) {
    if (!writeGame) throw std::logic_error("no writer of saved games is set");
    header_pos = writeGame(bytes);
}

bool Main::autosave() {
    if (!player) return false;
    try {
        // One buffer for every autosave: a late game's stream is megabytes, and growing a
        // fresh one to that size each time cost the frame it was made on.
        static kit::ByteArray bytes;
        // The pieces of the last autosave, deflated: most of a late game's stream is the
        // maps of places left as they were, and deflating them again cost the frame most.
        static kit::PieceDeflater deflater;
        bytes.clear();
        save(bytes);
        deflater.deflate(bytes);
        saveFile(AUTOSAVE, bytes);
        return true;
    } catch (const std::exception&) {
        tellGameNotSaved();
        return false;
    }
}
