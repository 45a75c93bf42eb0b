// A download reply from the online host: a packet that unpacks is a saved game the
// download then reads, so both readers see it; a malformed one is refused whole.
#include "GameData.h"
#include "controller/SavedGame.h"
#include "tessary/SavePacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto save = tessary::SavePacket::unpack(fuzz::bytesOf(data, size));
    if (!save) return 0;
    fuzz::GameData::restore();
    save->setPosition(0);
    try {
        SavedGame::read(*save);
    } catch (const CorruptSaveError&) {
    }
    return 0;
}
