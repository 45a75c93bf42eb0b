// Generating each area kind once, on the shipped tile table (run from the build folder,
// where data/tiles lies), drawn again while too little of it is reachable, as a location
// builds it, with nothing placed on it.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchTiles.h"
#include "kit/Random.h"
#include "world/Events.h"
#include "world/Beach.h"
#include "world/Bog.h"
#include "world/Cave.h"
#include "world/Dungeon.h"
#include "world/Field.h"
#include "world/Ice.h"
#include "world/Tile.h"
#include "world/Sky.h"
#include "world/Tomb.h"
#include "world/Volcano.h"
#include "world/Woods.h"
#include "world/quest/Sky1.h"

namespace {

using bench::loadTiles;

struct CrystalCave : world::Cave {
    explicit CrystalCave(std::shared_ptr<world::Events> events) : world::Cave(std::move(events), true) {}
};

// Redraw false: the map is kept however little of it is reachable, as the sky quest's event set asks.
template <class Kind, bool Redraw = true>
void BM_Generate(benchmark::State& state) {
    if (!loadTiles()) {
        state.SkipWithError("run from the build folder (data/tiles)");
        return;
    }
    kit::Random::seed(1);
    for (auto _ : state) {
        auto events = std::make_shared<world::Events>();  // the terrain alone: nothing placed on it
        events->nEnemies = events->nItems = events->nTreasure = events->nFountains = 0;
        events->regenerate = Redraw;
        auto area = std::make_shared<Kind>(events);
        area->build();
        benchmark::DoNotOptimize(area->chunks.data());
    }
}

BENCHMARK(BM_Generate<world::Woods>)->Name("generate/woods")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Field>)->Name("generate/field")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Volcano>)->Name("generate/volcano")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Cave>)->Name("generate/cave")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<CrystalCave>)->Name("generate/crystal cave")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Bog>)->Name("generate/bog")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Beach>)->Name("generate/beach")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Ice>)->Name("generate/ice")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Dungeon>)->Name("generate/dungeon")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Tomb>)->Name("generate/tomb")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::Sky>)->Name("generate/sky")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate<world::quest::Sky1, false>)->Name("generate/sky quest")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
