// Generating rock-pushing rooms, the dance hall behind them and the woods maze on the
// shipped tile table (run from the build folder, where data/tiles lies), one area per
// iteration from consecutive seeds. The counters say how many rooms were drawn per kept
// room, how many kept rooms fall back to the plain one-push room, and how many forests
// were drawn per kept maze.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchTiles.h"
#include "kit/Random.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "world/Events.h"
#include "world/Tile.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Disco.h"
#include "world/quest/Quest.h"
#include "world/quest/Woods1.h"

namespace {

using bench::loadTiles;

bool setUp(benchmark::State& state) {
    if (!loadTiles()) {
        state.SkipWithError("run from the build folder (data/tiles)");
        return false;
    }
    Item::list.assign(31, Item{});
    Equipment::list.assign(42, std::make_shared<Equipment>());
    Book::list.assign(30, Book{});
    return true;
}

void BM_PuzzleRoom(benchmark::State& state) {
    if (!setUp(state)) return;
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

void BM_DanceHall(benchmark::State& state) {
    if (!setUp(state)) return;
    auto events = std::make_shared<world::Events>();
    uint64_t seed = 1;
    for (auto _ : state) {
        kit::Random::seed(seed++);
        world::quest::Disco hall(events);
        benchmark::DoNotOptimize(hall.chunks.data());
    }
}

void BM_WoodsMaze(benchmark::State& state) {
    if (!setUp(state)) return;
    uint64_t seed = 1;
    double mazes = 0, kept = 0;
    for (auto _ : state) {
        kit::Random::seed(seed++);
        auto events = std::make_shared<world::Events>();
        events->regenerate = false;
        auto maze = std::static_pointer_cast<world::quest::Woods1>(world::quest::Quest::create(37, events));
        mazes += maze->mazes;
        ++kept;
        benchmark::DoNotOptimize(maze->chunks.data());
    }
    state.counters["forests_per_maze"] = mazes / kept;
}

} // namespace

BENCHMARK(BM_DanceHall)->Name("generate/dance hall")->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_WoodsMaze)->Name("generate/woods maze")->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_PuzzleRoom)->Name("generate/puzzle room")->Unit(benchmark::kMillisecond)->Iterations(500);

BENCHMARK_MAIN();
