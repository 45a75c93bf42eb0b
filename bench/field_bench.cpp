// Generating the sacred fields on the shipped tile table (run from the build folder, where
// data/tiles lies), one whole quest map with its events per iteration from consecutive
// seeds. The counters give the fewest islands a band yielded and how many bands were
// drawn per kept map (more than one only when a band had too few islands).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "BenchTiles.h"
#include "kit/Random.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "world/Events.h"
#include "world/quest/Field1.h"

namespace {

using bench::loadTiles;

// Counts the bands drawn and the islands of the last one.
struct CountedField : world::quest::Field1 {
    using Field1::Field1;
    int bands = 0, islandsInBand = 0;
    void drawCliff2(int id, int x, int y, int w, int h) override {
        if (x == GATES[0]) {  // the outermost ring starts every layout
            ++bands;
            islandsInBand = 0;
        }
        Field1::drawCliff2(id, x, y, w, h);
    }
    void addIsland(const world::Tile& tile, const std::vector<int>& cells) override {
        ++islandsInBand;
        Field1::addIsland(tile, cells);
    }
};

std::shared_ptr<world::Events> fieldEvents() {
    auto events = std::make_shared<world::Events>();
    for (int g = 0; g < 20; ++g) events->enemy_groups.push_back(std::make_shared<world::EnemyGroup>());
    for (int j = 0; j < 8; ++j) events->unique.insert(events->unique.end(), {world::Events::GOLD, 0});
    events->nEnemies = events->nItems = events->nTreasure = events->nFountains = 0;
    events->regenerate = false;
    return events;
}

void BM_Field(benchmark::State& state) {
    if (!loadTiles()) {
        state.SkipWithError("run from the build folder (data/tiles)");
        return;
    }
    Item::list.assign(31, Item{});
    Equipment::list.assign(42, std::make_shared<Equipment>());
    Book::list.assign(30, Book{});
    uint64_t seed = 1;
    double bands = 0, maps = 0, fewest = std::numeric_limits<double>::max();
    for (auto _ : state) {
        kit::Random::seed(seed++);
        auto field = std::make_shared<CountedField>(fieldEvents());
        field->build();
        bands += field->bands;
        fewest = std::min(fewest, double(field->islandsInBand));
        ++maps;
        benchmark::DoNotOptimize(field->chunks.data());
    }
    state.counters["bands_per_map"] = bands / maps;
    state.counters["fewest_islands"] = fewest;
}

} // namespace

BENCHMARK(BM_Field)->Name("generate/field quest")->Unit(benchmark::kMillisecond)->Iterations(1000);

BENCHMARK_MAIN();
