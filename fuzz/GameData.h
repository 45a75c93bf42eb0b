#pragma once
// The game's catalogues for the fuzz targets whose readers name skills, kinds, items
// and books: read once from the data folder a build writes (QUORVELD_DATA_DIR in the
// environment, else the build's own run folder), and put back before every input so
// that no input sees what an earlier one left behind. A catalogue that is missing or
// damaged ends the run: a target without its catalogues would fuzz nothing.
// Putting back is cheap where nothing changed: a table of values (skills, spells, items,
// books) changes only through its catalogue's init, which the target that calls it undoes
// with restore(init); the tables of kinds and equipment are lists of pointers, copied whole.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/ByteArray.h"

namespace fuzz {

class GameData {
public:
    using Init = void (*)(kit::ByteArray&);

    // Loads the catalogues on the first call; every call puts the kind and equipment tables
    // back as loaded, and a table of values that lost its loaded length.
    static void restore();
    // Puts back whole the table the catalogue init fills (&skill::Skill::init, ...); the tile
    // table is none of the game data the readers name, and is left as it is.
    static void restore(Init init);
    // The bytes of a catalogue file of the data folder ("skills", "followers", ...).
    static kit::ByteArray file(const char* name);
    // The run folder the data folder lies in, with the game's pictures and font.
    static std::string runFolder();
    // Makes the run folder the working folder (once), for targets that draw; a run folder
    // whose manifest does not name the pictures the rows draw with ends the run, as a
    // missing catalogue does: without them every input would log their absence.
    static void enterRunFolder();
};

// An input as the readers take it: a stream at position 0.
kit::ByteArray bytesOf(const uint8_t* data, size_t size);

} // namespace fuzz
