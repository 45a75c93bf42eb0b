// The world tests' small tile table and catalogues, and the areas they build on them.
#include "world/WorldFixture.h"

#include <string>
#include <vector>

#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "world/Area.h"
#include "world/EnemyGroup.h"
#include "world/Events.h"
#include "world/Tile.h"

namespace world_test {

namespace {

struct Record {
    int layer;
    bool blocking;
    int placement;
    int offset = 0;
};

}  // namespace

kit::ByteArray tableBytes() {
    // The vector is indexed by tile id, so GLOW + 1 rows make GLOW the last id in the table. An id
    // not set below, such as SAND or FIRE, stays a plain, non-blocking tile of layer 0.
    std::vector<Record> rows(GLOW + 1, Record{0, false, world::Tile::NORMAL});
    rows[ROCK].blocking = true;
    rows[BUSH] = {1, true, 0};
    rows[FLOWER] = {1, false, 0};
    rows[ROOF] = {2, true, 0};
    rows[CANOPY] = {2, false, 0};
    rows[PATH] = {0, false, world::Tile::AUTOTILE};
    rows[MOSS] = {0, false, world::Tile::AUTOTILE_AUTO};
    rows[CLIFF] = {0, true, world::Tile::AUTOTILE_OBJECTS};
    rows[WATER] = {0, true, world::Tile::AUTOTILE_ANIM};
    rows[LAVA] = {0, true, world::Tile::AUTOTILE_ANIM};
    rows[BRIDGE] = {1, false, world::Tile::AUTOTILE};
    rows[ARROW] = {1, false, world::Tile::AUTOTILE};
    rows[HOLDER] = {2, false, world::Tile::AUTOTILE};
    // The offset is relative to the tile's own id: 45 - 60 = -15, which leads from GLOW back to
    // GROUND.
    rows[GLOW] = {2, false, world::Tile::GLOW, GROUND - GLOW};
    kit::ByteArray b;
    for (const auto& r : rows) {
        // Blocking takes the top bit and the layer the low ones, so ROOF (layer 2, blocking)
        // becomes 0x82 and CANOPY 0x02.
        b.writeByte((r.blocking ? 0x80 : 0) | r.layer);
        b.writeByte(r.placement);
        b.writeByte(r.offset);
    }
    // Writing leaves the position at the end; without the rewind a reader would start past the
    // last row.
    b.setPosition(0);
    return b;
}

void installTiles() {
    auto b = tableBytes();
    world::Tile::init(b);
}

void installCatalogues() {
    Item::list.assign(ITEMS, Item{});
    for (int i = 0; i < ITEMS; ++i) {
        Item::list[i].id = i;
        Item::list[i].name = "Item " + std::to_string(i);
        Item::list[i].desc = "A thing.";
    }
    Item::list[20].name = "Planks";
    Item::list[20].desc = "Boards to bridge water with.";
    // Emptied first because the loop appends; a second installation would otherwise double the
    // list. The names below must stay EQUIPMENT in number.
    Equipment::list.clear();
    for (const char* n : {"Sword", "Bow", "Staff"}) {
        auto e = std::make_shared<Equipment>();
        e->name = n;
        Equipment::list.push_back(e);
    }
    Book::list.assign(BOOKS, Book{});
    Book::list[0].name = "Tome of Fire";
    Book::list[1].name = "Tome of Ice";
}

// An area of w x h chunks of grass with an event set of `groups` empty enemy groups
// whose treasure chests hold BOX_GOLD gold.
std::shared_ptr<world::Area> makeArea(int w, int h, int groups, int floor) {
    auto events = std::make_shared<world::Events>();
    events->treasure = {world::Events::GOLD, BOX_GOLD, BOX_GOLD, 1};
    // Each group is an object of its own, so a test can change one without touching the others.
    for (int g = 0; g < groups; ++g) events->enemy_groups.push_back(std::make_shared<world::EnemyGroup>());
    return std::make_shared<world::Area>(w, h, floor, events);
}

int32_t cellOf(std::initializer_list<int> tiles, int event) {
    int32_t c = 0;
    // Each pack takes the cell built so far and returns it with one more tile, so the tile
    // catalogue must be installed before this is called.
    for (int t : tiles) c = world::Tile::list.at(t)->pack(c);
    return world::Tile::packEvent(c, event);
}

}  // namespace world_test
