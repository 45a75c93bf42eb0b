// Every area kind over many seeds: connected from the start, no temporary tile left,
// every road end recorded where a road is; and a mini-map picture of each kind.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "AreaGenFixture.h"
#include "kit/Png.h"
#include "kit/Random.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/MiniMapBitmap.h"
#include "world/Sky.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"

namespace {

using areagen_test::AreaGenTest;
using world::Tile;

// Builds areas of many kinds from fixed seeds and checks the finished maps cell by cell. kinds()
// pairs a name with a factory, a reader for misplaced road ends and the floor tiles that must be
// gone; generated() seeds the random source, makes the area through that factory and builds it
// with an event set that places nothing. Checked sits on top of the area class, so road ends are
// judged while the map is still being drawn. The tile table is shared between tests, so one that
// changes an entry has to put it back.
constexpr int SEEDS = 24;

// A kind that checks, as each road end is recorded, that a road is there: on the cell or,
// for a branch that has not drawn yet, beside it.
template <class Kind>
struct Checked : Kind {
    explicit Checked(std::shared_ptr<world::Events> events) : Kind(std::move(events)) {}
    // Adds up over the object's whole life: nothing here resets it when a map is drawn again.
    int misplaced = 0;
    bool road(int x, int y, int tile) const {
        // A neighbour of a border cell may lie outside the map, so this comes before the cell is
        // read.
        if (!this->contains(x, y)) return false;
        int32_t cell = this->getTile(x, y);
        int floor = Tile::unpackLower(cell);
        return floor == tile || this->isPath(cell);
    }
    void handleHead(int x, int y, int tile) override {
        // Water ends are exempt. For the rest, the cell and its four side neighbours are tried,
        // diagonals excluded, and the end is misplaced only when all five fail.
        if (tile != Kind::WATER && !road(x, y, tile) && !road(x - 1, y, tile) && !road(x + 1, y, tile) &&
            !road(x, y - 1, tile) && !road(x, y + 1, tile))
            ++misplaced;
        // Passed on after the check, so the kind still records the end and the check sees the map
        // as it was beforehand.
        Kind::handleHead(x, y, tile);
    }
};

struct KindCase {
    std::string name;
    std::function<std::shared_ptr<world::Location>(std::shared_ptr<world::Events>)> make;
    std::function<int(const world::Location&)> misplacedEnds;
    std::vector<int> temporary;  // floor tiles no finished map may hold
    bool bridges;                // whether its roads cross water on bridges
};

template <class Kind>
KindCase kindCase(const std::string& name, std::vector<int> temporary, bool bridges = true) {
    // The two lambdas belong together: the reader casts to the type the factory makes, and the
    // reference cast throws std::bad_cast for an area of another kind.
    return {name, [](auto events) { return std::make_shared<Checked<Kind>>(std::move(events)); },
            [](const world::Location& a) { return dynamic_cast<const Checked<Kind>&>(a).misplaced; },
            std::move(temporary), bridges};
}

// Fixes the cave's second argument, because Checked passes its base nothing but the event set.
struct CrystalCave : world::Cave {
    explicit CrystalCave(std::shared_ptr<world::Events> events) : world::Cave(std::move(events), true) {}
};

std::vector<KindCase> kinds() {
    return {kindCase<world::Woods>("woods", {world::Woods::LANE}), kindCase<world::Field>("field", {}),
            kindCase<world::Volcano>("volcano", {world::Volcano::PATH}),
            kindCase<world::Cave>("cave", {world::Cave::ROAD}),
            kindCase<CrystalCave>("crystal cave",
                                  {world::Cave::ROAD, world::Cave::RIVER_MARK, world::Cave::RIVER_CROSSING}),
            kindCase<world::Bog>("bog", {world::Bog::TRAIL}),
            kindCase<world::Beach>("beach", {world::Beach::PATH}, false),
            kindCase<world::Ice>("ice", {world::Ice::PATH}, false),
            kindCase<world::Tomb>("tomb", {world::Tomb::SIDE_ROAD}),
            kindCase<world::Sky>("sky", {world::Sky::PATH}, false),
            kindCase<world::Dungeon>("dungeon", {world::Dungeon::PATH, world::Dungeon::FLOOR, world::Dungeon::STAIR_TMP}, false)};
}

std::shared_ptr<world::Location> generated(const KindCase& kind, uint64_t seed,
                                           areagen_test::Generation* result = nullptr) {
    // Seeded before the area is made, so draws in a constructor are repeatable too.
    kit::Random::seed(seed);
    auto area = kind.make(areagen_test::terrainOnly());
    areagen_test::Generation r = areagen_test::generateConnected(*area);
    if (result) *result = r;
    return area;
}

TEST_F(AreaGenTest, EveryKindIsConnectedFromTheStartAndLeavesNoTemporaryTile) {
    for (const KindCase& kind : kinds()) {
        for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
            areagen_test::Generation result;
            auto area = generated(kind, seed, &result);
            SCOPED_TRACE(kind.name + " seed " + std::to_string(seed));
            EXPECT_GE(result.reachable, areagen_test::MIN_REACHABLE);
            EXPECT_FALSE(Tile::isBlocking(area->getTile(area->startX(), area->startY()), *area));
            EXPECT_EQ(kind.misplacedEnds(*area), 0);
            // Without this an area that recorded no road ends would pass the bounds loop below
            // unnoticed.
            EXPECT_FALSE(area->events->heads.empty());
            for (size_t i = 0; i + 1 < area->events->heads.size(); i += 2)
                EXPECT_TRUE(area->contains(area->events->heads[i], area->events->heads[i + 1]));
            for (int y = 0; y < area->getTileHeight(); ++y)
                for (int x = 0; x < area->getTileWidth(); ++x) {
                    const int floor = Tile::unpackLower(area->getTile(x, y));
                    // ASSERT leaves the test at the first leftover tile instead of reporting a
                    // whole map of them; a kind with an empty list checks nothing here.
                    for (int t : kind.temporary) ASSERT_NE(floor, t) << x << ", " << y;
                }
        }
    }
}

TEST_F(AreaGenTest, TheSameSeedGivesTheSameMap) {
    for (const KindCase& kind : kinds()) {
        // Each call seeds again, so the second map starts from the same random state as the first.
        auto a = generated(kind, 99), b = generated(kind, 99);
        bool same = true;
        // Compares whole cells, so upper tiles and flags must agree as well as floors.
        for (size_t c = 0; c < a->chunks.size(); ++c) same &= a->chunks[c].tiles == b->chunks[c].tiles;
        EXPECT_TRUE(same) << kind.name;
    }
}

TEST_F(AreaGenTest, RoadsCrossWaterOnBridges) {
    for (const KindCase& kind : kinds()) {
        if (!kind.bridges) continue;
        // Summed over the four seeds: a single map may lack a bridge, the kind as a whole may not.
        int bridges = 0;
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            auto area = generated(kind, seed);
            for (int y = 0; y < area->getTileHeight(); ++y)
                for (int x = 0; x < area->getTileWidth(); ++x) {
                    int32_t cell = area->getTile(x, y);
                    if (Tile::unpackUpper(cell, false) != Tile::BRIDGE) continue;
                    ++bridges;
                    // The floor kept under the bridge must have an animated placement, which is
                    // how water is told from dry land without naming each kind's water tile.
                    EXPECT_TRUE(Tile::isAnimated(Tile::at(Tile::unpackLower(cell)).placement))
                        << kind.name << ": a bridge on dry land";
                }
        }
        EXPECT_GT(bridges, 0) << kind.name;
    }
}

// The crystal caves' underground river runs from the top border to the bottom one: every
// tile the party could reach before the river turned to water stays reachable unless the
// river covers it, and the paths cross it on bridges.
TEST_F(AreaGenTest, TheCrystalCavesRiverNeverCutsTheCaveInTwo) {
    for (uint64_t seed = 1; seed <= 64; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        kit::Random::seed(seed);
        // Held here as well as by the cave, because the accepted cells are read from it after the
        // build.
        auto events = areagen_test::terrainOnly();
        world::Cave cave(events, true);
        cave.build();
        // Reached cells as a flag per cell, y * width + x: a set of pairs is slow unoptimised.
        const int width = cave.getTileWidth();
        std::vector<char> reached(static_cast<size_t>(width) * cave.getTileHeight(), 0);
        // Flooded on the finished map, river included, while acceptedCells was copied during the
        // build before the river became water.
        auto after = areagen_test::reachableCells(cave);
        for (size_t i = 0; i + 1 < after.size(); i += 2) reached[after[i] + after[i + 1] * width] = 1;
        const Tile& water = Tile::at(cave.getWater());
        int lost = 0, bridges = 0;
        const auto& before = events->acceptedCells;
        for (size_t i = 0; i + 1 < before.size(); i += 2) {
            int32_t cell = cave.getTile(before[i], before[i + 1]);
            bool wet = water.is(cell);
            bridges += wet && Tile::unpackUpper(cell, false) == Tile::BRIDGE;
            // A cell under the river is not lost, bridged or not. A dry cell that was accepted but
            // is missing from the second flood adds 1, and one such cell fails the seed.
            lost += !wet && !reached[before[i] + before[i + 1] * width];
        }
        EXPECT_EQ(lost, 0) << "tiles cut off by the river";
        EXPECT_GT(bridges, 0) << "a path crosses the river";
    }
}

TEST_F(AreaGenTest, GeneratingLeavesTheTileCatalogueAsAuthored) {
    auto& crossing = *Tile::list.at(world::Cave::RIVER_CROSSING);
    generated(kinds()[0], 1);  // sets every kind's tile ids
    for (const KindCase& kind : kinds()) generated(kind, 1);
    auto& beachWall = *Tile::list.at(world::Beach::WALL);
    auto& iceWall = *Tile::list.at(world::Ice::WALL);
    const bool shippedBlocking = crossing.blocking;
    const int shippedPlacement = beachWall.placement, shippedIce = iceWall.placement;
    // Both values are tried because a generator that wrote a fixed value would go unnoticed when
    // the entry already held it: one leaving true behind fails in the false round, and the other
    // way about.
    for (bool authored : {false, true}) {
        crossing.blocking = authored;
        for (const KindCase& kind : kinds()) {
            generated(kind, 3);
            // Checked after each kind, so the message names the one that changed the entry.
            EXPECT_EQ(crossing.blocking, authored) << kind.name << ": the river crossing's blocking";
            EXPECT_EQ(beachWall.placement, shippedPlacement) << kind.name << ": the beach wall's placement";
            EXPECT_EQ(iceWall.placement, shippedIce) << kind.name << ": the ice wall's placement";
        }
    }
    // The entry outlives this test, and loadTiles does not read the file again while the table is
    // full.
    crossing.blocking = shippedBlocking;
}

TEST_F(AreaGenTest, TundraFacesLeaveRoomAboveThemForTheFiguresThatStandAgainstThem) {
    int faces = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        kit::Random::seed(seed);
        world::Ice area(areagen_test::terrainOnly());
        area.build();
        for (int x = 0; x < area.getTileWidth(); ++x) {
            // A face in row 0 would have no row above it for its top, so row 1 is the first that
            // may hold one.
            EXPECT_NE(Tile::unpackLower(area.getTile(x, 0)), world::Ice::MIDDLE_FACE) << "seed " << seed << ", x " << x;
            faces += Tile::unpackLower(area.getTile(x, 1)) == world::Ice::MIDDLE_FACE;
        }
    }
    // Shows that the rule above is not met merely by keeping faces away from the border
    // altogether.
    EXPECT_GT(faces, 0) << "faces in the second row still have their top in the first";
}

// Writes the whole map, every cell revealed, as the mini-map draws it.
TEST_F(AreaGenTest, EveryKindLeavesAMiniMapPicture) {
    auto dir = std::filesystem::temp_directory_path() / "quorveld-area-kinds";
    std::filesystem::create_directories(dir);
    for (const KindCase& kind : kinds()) {
        auto area = generated(kind, 5);
        // Taken by reference, so the area's own cells are revealed before the mini-map reads them.
        for (auto& chunk : area->chunks)
            for (auto& cell : chunk.tiles) cell = Tile::setHidden(cell, false);
        world::MiniMapBitmap map(area->getTileWidth(), area->getTileHeight());
        const int cell = world::MiniMapBitmap::CELL;
        // The two numbers are the map's middle in mini-map pixels: 128 tiles at 2 pixels each
        // would give 128.
        map.update(*area, area->getTileWidth() * cell / 2, area->getTileHeight() * cell / 2);
        kit::Png::Image image{map.width(), map.height(), {}};
        std::set<uint32_t> colours;
        for (uint32_t c : map.data) {
            // Alpha is forced to full for the picture, while the set below counts the colours as
            // the mini-map stored them.
            image.argb.push_back(0xFF000000 | c);
            colours.insert(c);
        }
        EXPECT_GE(colours.size(), 3u) << kind.name << ": ground, blocked and path";
        auto bytes = kit::Png::encode(image, false);
        std::ofstream(dir / (kind.name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace
