// The party's path search on the largest area (16 x 4 chunks, 256 x 64 cells) with a
// field of walls: a click's bounded search that fails after exhausting its box (the
// worst case of a click), one that finds a goal 10 cells away, and a search whose box
// spans the whole area (its only limit the 33 steps of a route).
#include <benchmark/benchmark.h>

#include <memory>

#include "kit/ByteArray.h"
#include "world/Events.h"
#include "world/Area.h"
#include "world/Followers.h"
#include "world/Tile.h"

namespace {

constexpr int FLOOR = 0, WALL = 1, TILES = 48;

std::shared_ptr<world::Area> largeArea() {
    kit::ByteArray table;
    for (int id = 0; id < TILES; ++id) {
        table.writeByte(id == WALL ? 0x80 : 0);
        table.writeByte(0);
        table.writeByte(0);
    }
    table.writeByte(1);  // one upper tile, so the sections exist
    table.writeByte(0);
    table.writeByte(0);
    table.setPosition(0);
    world::Tile::init(table);
    auto area = std::make_shared<world::Area>(16, 4, FLOOR, std::make_shared<world::Events>());
    for (int x = 0; x < area->getTileWidth(); ++x)
        for (int y = 0; y < area->getTileHeight(); ++y)
            if ((x % 6 == 3 && y % 9 != 4) || (y % 7 == 5 && x % 11 == 2)) area->setTile(x, y, *world::Tile::list[WALL]);
    return area;
}

void BM_ClickSearchUnreachable(benchmark::State& state) {
    auto area = largeArea();
    for (auto _ : state)
        benchmark::DoNotOptimize(world::Followers::pathfind(200, 60, 128, 32, 0, *area, nullptr,
                                                            world::Followers::CLICK_RANGE, world::Followers::CLICK_RANGE));
}
BENCHMARK(BM_ClickSearchUnreachable)->Unit(benchmark::kMicrosecond);

void BM_ClickSearchTenAway(benchmark::State& state) {
    auto area = largeArea();
    for (auto _ : state)
        benchmark::DoNotOptimize(world::Followers::pathfind(138, 34, 128, 32, 0, *area, [](const world::Node::Ptr&) {},
                                                            world::Followers::CLICK_RANGE, world::Followers::CLICK_RANGE));
}
BENCHMARK(BM_ClickSearchTenAway)->Unit(benchmark::kMicrosecond);

void BM_SearchAcrossTheWholeArea(benchmark::State& state) {
    auto area = largeArea();
    for (auto _ : state)
        benchmark::DoNotOptimize(world::Followers::pathfind(255, 63, 0, 0, 0, *area, nullptr, 256, 64));
}
BENCHMARK(BM_SearchAcrossTheWholeArea)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
