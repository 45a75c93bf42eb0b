#pragma once
// The game's catalogues for the fuzz targets whose readers name skills, kinds, items
// and books: read once from the data folder a build writes (QUORVELD_DATA_DIR in the
// environment, else the build's own run folder), and put back before every input so
// that no input sees what an earlier one left behind. A catalogue that is missing or
// damaged ends the run: a target without its catalogues would fuzz nothing.
#include <cstddef>
#include <cstdint>

#include "kit/ByteArray.h"

namespace fuzz {

class GameData {
public:
    // Loads the catalogues on the first call; every call puts their tables back as loaded.
    static void restore();
    // The bytes of a catalogue file of the data folder ("skills", "followers", ...).
    static kit::ByteArray file(const char* name);
};

// An input as the readers take it: a stream at position 0.
kit::ByteArray bytesOf(const uint8_t* data, size_t size);

} // namespace fuzz
