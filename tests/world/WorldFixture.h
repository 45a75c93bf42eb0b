#pragma once
// A small tile table and catalogues for the area map's tests: known section starts,
// a few plain and autotile floors, upper tiles, water and lava, a bridge, a glow, and
// item, equipment and book catalogues whose sizes fix the event codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "harness/FreshRun.h"
#include "kit/ByteArray.h"

namespace world {
class Area;
}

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

// The test table as the tile catalogue's bytes, and installed as the catalogue.
kit::ByteArray tableBytes();
void installTiles();

constexpr int ITEMS = 31, EQUIPMENT = 3, BOOKS = 2;

void installCatalogues();

// The gold every treasure chest of makeArea's event set holds.
constexpr int BOX_GOLD = 10;

// An area of w x h chunks of grass with an event set of `groups` empty enemy groups
// whose treasure chests hold BOX_GOLD gold.
std::shared_ptr<world::Area> makeArea(int w = 2, int h = 2, int groups = 2, int floor = GRASS);

// A cell holding the tiles, each in its own layer, and an event code.
int32_t cellOf(std::initializer_list<int> tiles, int event = 0);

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
