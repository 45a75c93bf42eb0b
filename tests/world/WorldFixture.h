#pragma once
// A small tile table and catalogues for the area map's tests: known section starts,
// a few plain and autotile floors, upper tiles, water and lava, a bridge, a glow, and
// item, equipment and book catalogues whose sizes fix the event codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/FreshRun.h"
#include "kit/ByteArray.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Events.h"
#include "world/Tile.h"

namespace world_test {

// Ids of the test table.
enum TileId {
    GRASS = 0, ROCK = 1, GROUND = 45, FIRE = 46, SAND = 47,
    BUSH = 48, FLOWER = 49, ROOF = 50, CANOPY = 51,   // UPPER_ST = 48; 48, 49 layer 1, 50, 51 layer 2
    PATH = 52, MOSS = 53, CLIFF = 54,                 // AUTOTILE_ST = 52; moss joins any autotile
    WATER = 55, LAVA = 56,                            // AUTOTILE_ANIM_ST = 55
    BRIDGE = 57, ARROW = 58, HOLDER = 59, GLOW = 60,  // AUTOTILE_UPPER_ST = BRIDGE = 57
    TORCH = 61, TORCH_OFF = 62,
};

struct Record {
    int layer;
    bool blocking;
    int placement;
    int offset = 0;
};

inline kit::ByteArray tableBytes() {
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
    rows[GLOW] = {2, false, world::Tile::GLOW, GROUND - GLOW};
    kit::ByteArray b;
    for (const auto& r : rows) {
        b.writeByte((r.blocking ? 0x80 : 0) | r.layer);
        b.writeByte(r.placement);
        b.writeByte(r.offset);
    }
    b.setPosition(0);
    return b;
}

inline void installTiles() {
    auto b = tableBytes();
    world::Tile::init(b);
}

constexpr int ITEMS = 31, EQUIPMENT = 3, BOOKS = 2;

inline void installCatalogues() {
    Item::list.assign(ITEMS, Item{});
    for (int i = 0; i < ITEMS; ++i) {
        Item::list[i].id = i;
        Item::list[i].name = "Item " + std::to_string(i);
        Item::list[i].desc = "A thing.";
    }
    Item::list[20].name = "Planks";
    Item::list[20].desc = "Boards to bridge water with.";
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

// The gold every treasure chest of makeArea's event set holds.
constexpr int BOX_GOLD = 10;

// An area of w x h chunks of grass with an event set of `groups` empty enemy groups
// whose treasure chests hold BOX_GOLD gold.
inline std::shared_ptr<world::Area> makeArea(int w = 2, int h = 2, int groups = 2, int floor = GRASS) {
    auto events = std::make_shared<world::Events>();
    events->treasure = {world::Events::GOLD, BOX_GOLD, BOX_GOLD, 1};
    for (int g = 0; g < groups; ++g) events->enemy_groups.push_back(std::make_shared<world::EnemyGroup>());
    return std::make_shared<world::Area>(w, h, floor, events);
}

inline int32_t cellOf(std::initializer_list<int> tiles, int event = 0) {
    int32_t c = 0;
    for (int t : tiles) c = world::Tile::list.at(t)->pack(c);
    return world::Tile::packEvent(c, event);
}

// A test with the small table and catalogues installed, and everything taken down after;
// Base is the fixture it extends (a plain test, or the core world).
template <class Base = ::testing::Test>
struct TileWorld : Base {
    void SetUp() override {
        Base::SetUp();
        installTiles();
        installCatalogues();
    }
    void TearDown() override {
        Base::TearDown();
        FreshRun::reset();
    }
};

} // namespace world_test
