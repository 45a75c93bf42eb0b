// A saved game as the load screens read it, from the bytes of a file. The reader either
// gives a whole game or refuses with CorruptSaveError; any other way out is a fault.
#include "GameData.h"
#include "controller/SavedGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::GameData::restore();
    kit::ByteArray bytes = fuzz::bytesOf(data, size);
    try {
        SavedGame::read(bytes);
    } catch (const CorruptSaveError&) {
    }
    return 0;
}
