/*
 * Supplies what the quests share: saving their state, finding the player's portrait, asking
 * whether another quest is done, and small map and list helpers.
 */
#include "world/quest/Quest.h"

#include "cutscenes/Talk.h"
#include "map/MapLocation.h"
#include "model/Deity.h"
#include "shell/Main.h"
#include "world/Events.h"

namespace world::quest {

Quest::Quest(int floor, std::shared_ptr<Events> events) : Location(floor, std::move(events)) {}

// Also false when the point is no map location, or its area is not there yet or is no quest.
bool Quest::isCompleteAt(int point) {
    auto location = std::dynamic_pointer_cast<map::MapLocation>(map::MapPoint::at(point));
    auto quest = location ? std::dynamic_pointer_cast<Quest>(location->area) : nullptr;
    return quest && quest->isComplete();
}

int Quest::playerSpeaker() { return cutscenes::Talk::playerPortrait(Main::player->gender, Main::player->alignment); }

void Quest::write(kit::ByteArray& out) const {
    out.writeByte(state & STATE_MASK);
    Area::write(out);
}

// The state byte must be read before the area's record, in the order write puts them.
void Quest::read(kit::ByteArray& in, int version) {
    state = in.readUnsignedByte();
    Area::read(in, version);
}

void Quest::clearMap() {
    int32_t cell = Tile::at(_floor).pack(0);
    for (auto& chunk : chunks) chunk.clear(cell);
    if (events) events->heads.clear();
}

// The list needs at least one pair, and its order is not kept: taking pair 0 from 1,2,3,4,5,6
// leaves 5,6,3,4.
void Quest::takePair(std::vector<int>& list, size_t i) {
    size_t last = list.size() / 2 - 1;
    if (i != last) {
        list[2 * i] = list[2 * last];
        list[2 * i + 1] = list[2 * last + 1];
    }
    list.resize(2 * last);
}

bool Quest::holds(int x, int y, int tile) const { return contains(x, y) && Tile::at(tile).is(getTile(x, y)); }

} // namespace world::quest
