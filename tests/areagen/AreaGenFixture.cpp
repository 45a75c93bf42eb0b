// The generation tests' shipped tile table and their checks of a generated map.
#include "areagen/AreaGenFixture.h"

#include <fstream>
#include <iterator>

#include "harness/FreshRun.h"
#include "kit/ByteArray.h"
#include "world/Area.h"
#include "world/Location.h"
#include "world/Tile.h"

namespace areagen_test {

// Loads the tile table, floods a finished map from its start, and builds an area with an event set
// that notes how much ground it accepted. The table has to be filled first, since the flood asks
// it which tiles block; building then runs createAccessibilityMap, whose last count
// generateConnected hands back.
void loadTiles() {
    // More than 200 entries counts as already loaded, so later tests skip the file.
    if (world::Tile::list.size() > 200) return;
    std::ifstream in("data/tiles", std::ios::binary);
    ASSERT_TRUE(in) << "data/tiles is built into the run folder";
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    kit::ByteArray b(std::move(bytes));
    world::Tile::init(b);
}

std::vector<int> reachableCells(const world::Area& area) {
    int w = area.getTileWidth(), h = area.getTileHeight();
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    // The start is queued without a blocking test, so the result holds at least one pair.
    seen[area.startX() + area.startY() * w] = 1;
    // The cells found, in the order they are found, double as the search's queue.
    std::vector<int> cells{area.startX(), area.startY()};
    for (size_t head = 0; head < cells.size(); head += 2) {
        int x = cells[head], y = cells[head + 1];
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            int nx = x + dx, ny = y + dy;
            // The bounds test comes first because it keeps the index into seen valid.
            if (!area.contains(nx, ny) || seen[nx + ny * w]) continue;
            if (world::Tile::isBlocking(area.getTile(nx, ny), area)) continue;
            seen[nx + ny * w] = 1;
            cells.push_back(nx);
            cells.push_back(ny);
        }
    }
    return cells;
}

std::vector<int> TerrainOnly::createAccessibilityMap(world::Area& area) {
    auto list = world::Events::createAccessibilityMap(area);
    // The list holds x, y pairs, and a later call overwrites both fields.
    accepted = static_cast<int>(list.size() / 2);
    acceptedCells = list;
    return list;
}

Generation generateConnected(world::Location& area) {
    area.build();
    auto* events = dynamic_cast<TerrainOnly*>(area.events.get());
    return {events ? events->accepted : reachable(area)};
}

void AreaGenTest::SetUp() { loadTiles(); }

void AreaGenTest::TearDown() { FreshRun::reset(); }

} // namespace areagen_test
