// The catalogue files start-up reads: the first byte picks the catalogue, the rest is
// its file. A damaged file may be refused with any error the start-up turns into its
// "damaged data file" report; it must never crash the reader. The picture table is
// checked against whatever tile table an earlier input left (none at first).
#include <array>
#include <exception>

#include "GameData.h"
#include "map/MapConfrontation.h"
#include "map/MapLocation.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "world/Tile.h"

namespace {

// In the order start-up loads them.
constexpr std::array<fuzz::GameData::Init, 9> INITS = {
    &skill::Skill::init, &skill::Spell::init, &FollowerType::init, &Equipment::init, &Item::init, &Book::init,
    &world::Tile::init, &map::MapConfrontation::initFights, &map::MapLocation::initThumbs};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::GameData::restore();
    kit::ByteArray bytes = fuzz::bytesOf(data + 1, size - 1);
    const fuzz::GameData::Init init = INITS[data[0] % INITS.size()];
    try {
        init(bytes);
    } catch (const std::exception&) {
    }
    fuzz::GameData::restore(init);
    return 0;
}
