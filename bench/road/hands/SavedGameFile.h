// Reads the saved game a road program is given on its command line, named from the folder
// the program runs in, as the programs that fight or walk from a save begin.
#pragma once

#include <string>

#include "kit/ByteArray.h"

namespace saved_game_file {

// The bytes of the save at `name` in `bytes`; false, with the reason in `error`, when it
// cannot be read.
bool read(const char* name, kit::ByteArray& bytes, std::string& error);

} // namespace saved_game_file
