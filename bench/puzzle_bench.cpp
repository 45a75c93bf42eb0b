// Generating rock-pushing rooms on the shipped tile table (run from the build folder,
// where data/tiles lies), one room per iteration from consecutive seeds. The counters
// say how many rooms were drawn per kept room, and how many kept rooms fall back to
// the plain one-push room.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchTiles.h"
#include "Book.h"
#include "Equipment.h"
#include "Item.h"
#include "kit/Random.h"
#include "world/Events.h"
#include "world/Tile.h"
#include "world/quest/BlockPuzzle.h"

namespace {

using bench::loadTiles;

void BM_PuzzleRoom(benchmark::State& state) {
    if (!loadTiles()) {
        state.SkipWithError("run from the build folder (data/tiles)");
        return;
    }
    Item::list.assign(31, Item{});
    Equipment::list.assign(42, std::make_shared<Equipment>());
    Book::list.assign(30, Book{});
    auto events = std::make_shared<world::Events>();
    uint64_t seed = 1;
    double attempts = 0, plain = 0, unsolved = 0, rooms = 0;
    for (auto _ : state) {
        kit::Random::seed(seed++);
        world::quest::BlockPuzzle room(events, nullptr, nullptr);
        attempts += room.attempts;
        plain += room.attempts > world::quest::BlockPuzzle::MAX_ATTEMPTS;
        unsolved += !room.solvable();
        ++rooms;
        benchmark::DoNotOptimize(room.chunks.data());
    }
    state.counters["draws_per_room"] = attempts / rooms;
    state.counters["plain_rooms"] = plain;
    state.counters["unsolvable"] = unsolved;
}

} // namespace

BENCHMARK(BM_PuzzleRoom)->Name("generate/puzzle room")->Unit(benchmark::kMillisecond)->Iterations(500);

BENCHMARK_MAIN();
