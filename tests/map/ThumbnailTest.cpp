// The location pictures drawn from the picture table: every terrain's cells, in order and
// in place, are those of the pictures the game has always shown, written here as the
// tiles, floors, objects, paths and autotile quarters each picture is made of.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "map/MapLocation.h"
#include "shell/Main.h"
#include "world/Tile.h"

namespace {

using map::MapLocation;
using List = std::vector<double>;

int tile(int k) { return Main::getTile(k); }
int upper(int k) { return Main::getTile(world::Tile::UPPER_ST + k); }
int autoTile(int a, int q) { return Main::getAutoTile(a, q); }
// A quarter of the upper autotile after the bridge, counted as the area renderer counts
// blocks (each animated autotile takes three).
int bridgeNext(int q) {
    using T = world::Tile;
    return Main::getAutoTile(3 * T::AUTOTILE_UPPER_ST - T::AUTOTILE_ST - 2 * T::AUTOTILE_ANIM_ST + 1, q);
}
void quarters(List& l, int a, std::array<int, 4> q, double x, double y) {
    for (int i = 0; i < 4; ++i) MapLocation::drawTile(l, x + 16 * (i % 2), y + 16 * (i / 2), autoTile(a, q[i]));
}

// The cells of terrain t's picture with its corner at (x, y), piece by piece.
List shownBefore(int t, double x, double y) {
    using M = MapLocation;
    List l;
    switch (t) {
    case 0:  // Field
        M::drawFloor(l, tile(0), x, y, 1, 3);
        M::drawFloor(l, tile(0), x + 64, y, 1, 3);
        M::drawPath(l, x + 32, y, 2);
        M::drawTile(l, x, y + 32, upper(38));
        M::drawTile(l, x + 32, y + 32, upper(45));
        M::drawTile(l, x + 64, y + 32, upper(38));
        M::drawObject(l, 1, 2, upper(10), x, y - 26);
        break;
    case 1:    // Caves
    case 10: {  // Crystal
        bool crystal = t == 10;
        M::drawFloor(l, tile(1), x, y);
        M::drawTile(l, x - 6, y + 38, upper(crystal ? 52 : 51));
        M::drawTile(l, x + 26, y - 10, upper(48));
        M::drawTile(l, x + 26, y + 22, upper(crystal ? 53 : 49));
        M::drawObject(l, 1, 2, upper(crystal ? 58 : 56), x - 6, y - 26);
        M::drawObject(l, 1, 2, upper(crystal ? 58 : 56), x + 58, y + 6);
        break;
    }
    case 2:  // Ruins
        M::drawTile(l, x - 21, y + 32, tile(27));
        M::drawTile(l, x + 43, y + 32, tile(25));
        M::drawTile(l, x - 21, y + 64, tile(28));
        M::drawTile(l, x + 43, y + 64, tile(26));
        M::drawTile(l, x + 11, y, tile(20));
        M::drawTile(l, x + 11, y + 32, tile(22));
        M::drawTile(l, x + 11, y + 64, tile(21));
        M::drawTile(l, x - 21, y + 32, upper(98));
        quarters(l, 12, {12, 13, 22, 23}, x - 21, y);
        quarters(l, 12, {8, 9, 18, 19}, x + 43, y);
        M::drawObject(l, 1, 2, upper(81), x + 11, y - 36);
        break;
    case 3:  // Beach
        M::drawFloor(l, tile(47), x, y + 32, 3, 2);
        M::drawObject(l, 2, 3, upper(100), x + 6, y - 26);
        break;
    case 4:  // Woods
        M::drawFloor(l, tile(0), x, y);
        M::drawObject(l, 2, 2, upper(28), x - 8, y - 26);
        M::drawObject(l, 2, 2, upper(28), x - 40, y + 6);
        M::drawObject(l, 2, 2, upper(20), x + 23, y + 6);
        M::drawObject(l, 2, 1, upper(24), x - 8, y + 38);
        break;
    case 5:  // Bog
        M::drawFloor(l, tile(0), x, y + 32, 3, 2);
        M::drawObject(l, 2, 1, upper(14), x + 16, y + 32);
        M::drawTile(l, x, y, upper(2));
        break;
    case 6:  // Tomb
        M::drawFloor(l, tile(1), x, y, 1, 3);
        M::drawFloor(l, tile(1), x + 64, y, 1, 3);
        M::drawPath(l, x + 32, y, 11);
        M::drawTile(l, x, y, upper(55));
        M::drawObject(l, 3, 3, upper(87), x - 48, y + 16);
        break;
    case 7:  // Tundra
        M::drawFloor(l, tile(61), x, y);
        for (int i = 0; i < 3; ++i) quarters(l, 21, {12, 9, 14, 11}, x + 32 * i, y + 38);
        M::drawObject(l, 2, 2, upper(127), x - 8, y - 26);
        M::drawObject(l, 2, 1, upper(117), x + 16, y + 38);
        break;
    case 8:  // Volcano
        M::drawFloor(l, tile(45), x, y + 32, 3, 2);
        M::drawTile(l, x + 32, y + 32, tile(46));
        M::drawObject(l, 1, 2, upper(60), x + 8, y - 26);
        M::drawTile(l, x - 6, y + 40, upper(48));
        break;
    case 9:  // Sky
        M::drawTile(l, x + 16, y + 42, tile(72));
        M::drawTile(l, x + 16, y + 74, tile(73));
        quarters(l, 22, {0, 1, 2, 3}, x + 16, y + 10);
        M::drawTile(l, x + 16, y + 2, upper(76));
        M::drawTile(l, x + 16, y - 30, upper(75));
        for (auto [q, dx, dy] : std::array<std::array<int, 3>, 4>{{{8, 48, 10}, {9, 64, 10}, {18, 48, 26}, {19, 64, 26}}})
            M::drawTile(l, x + dx, y + dy, bridgeNext(q));
        break;
    default: break;
    }
    return l;
}

TEST(Thumbnails, EveryTerrainDrawsThePictureItAlwaysHas) {
    // Sheet sections far apart, so that a plain tile never passes for an autotile quarter.
    Main::TILE_ST = 1000;
    Main::AUTO_TILE_ST = 5000;
    Main::loadCatalogue("data/tiles", &world::Tile::init);
    Main::loadCatalogue("data/thumbnails", &MapLocation::initThumbs);
    for (int t = 0; t < MapLocation::TERRAIN_COUNT; ++t) {
        SCOPED_TRACE(MapLocation::terrain_names[t]);
        for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{3.0, 3.0}}) {
            List expected = shownBefore(t, x, y);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(MapLocation::thumbCells(t, x, y), expected);
        }
    }
    EXPECT_TRUE(MapLocation::thumbCells(MapLocation::TERRAIN_COUNT, 0, 0).empty());
}

} // namespace
