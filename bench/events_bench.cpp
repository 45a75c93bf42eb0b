// The event sets on the shipped data (run from the build folder, where data/ lies):
// making a set with its random groups, filling a generated map with it, and choosing
// the battle order of a full group of six.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "battle/Battle.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "model/Book.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "world/Cave.h"
#include "world/Events.h"
#include "world/Field.h"
#include "world/Tile.h"

namespace {

bool load(const char* path, void (*init)(kit::ByteArray&)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    kit::ByteArray bytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    init(bytes);
    return true;
}

// The static result is worked out on the first call and shared by the benchmarks here, so a failed
// load is not tried again. Loading stops at the first file that does not open.
bool loadData() {
    static const bool loaded = load("data/skills", skill::Skill::init) && load("data/spells", skill::Spell::init) &&
                               load("data/followers", FollowerType::init) &&
                               load("data/equipment", Equipment::init) && load("data/items", Item::init) &&
                               load("data/books", Book::init) && load("data/tiles", world::Tile::init) &&
                               load("data/events", world::Events::init);
    return loaded;
}

// Positions in world::Events::list, whose entries are functions that each make a set.
constexpr int FIELD1 = 0, CAVE2 = 17, TOMB3 = 42;

// Seeded once before the loop, so each iteration draws on from the last and the time is a mean
// over differing sets.
void BM_MakeSet(benchmark::State& state) {
    if (!loadData()) return state.SkipWithError("run from the build folder (data/)");
    kit::Random::seed(1);
    for (auto _ : state) benchmark::DoNotOptimize(world::Events::list[state.range(0)]());
}
BENCHMARK(BM_MakeSet)->Name("events/make set")->Arg(FIELD1)->Arg(TOMB3)->Unit(benchmark::kMicrosecond);

// Times placeEvents alone on a map of the given kind. The map is built once, from a terrain set
// with its four counts at zero, and each iteration gives it a newly made event set.
template <class Kind>
void BM_Fill(benchmark::State& state) {
    if (!loadData()) return state.SkipWithError("run from the build folder (data/)");
    kit::Random::seed(2);
    auto terrain = std::make_shared<world::Events>();
    terrain->nEnemies = terrain->nItems = terrain->nTreasure = terrain->nFountains = 0;
    auto area = std::make_shared<Kind>(terrain);
    area->build();
    // Taken after build and before the first fill, then assigned back ahead of each fill, so that
    // one starts from the built chunks and not from the previous fill's.
    const auto drawn = area->chunks;
    for (auto _ : state) {
        // Restoring the chunks and making the set stay outside the timing, as the set has its own
        // benchmark above.
        state.PauseTiming();
        area->chunks = drawn;
        area->events = world::Events::list[state.range(0)]();
        area->events->regenerate = false;
        area->events->initEvents = nullptr;
        state.ResumeTiming();
        area->events->placeEvents(*area);
    }
}
BENCHMARK(BM_Fill<world::Field>)->Name("events/fill field")->Arg(FIELD1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fill<world::Cave>)->Name("events/fill cave")->Arg(CAVE2)->Unit(benchmark::kMillisecond);

// Orders the last enemy group of the set against six followers of kinds 20 to 25, so the follower
// table needs at least 26 entries.
void BM_Reorder(benchmark::State& state) {
    if (!loadData()) return state.SkipWithError("run from the build folder (data/)");
    kit::Random::seed(3);
    auto player = std::make_shared<Deity>(1, 20);
    Main::player = player;
    auto battle = std::make_shared<Battle>(player, std::make_shared<Deity>(1, 20));
    for (int i = 0; i < 6; ++i)
        battle->team1.push_back(std::make_shared<Follower>(player, FollowerType::list[20 + i], 19));
    auto set = world::Events::list[TOMB3]();
    // A reference into the set, which must therefore stay alive through the loop; the set must
    // also have at least one group.
    auto& group = *set->enemy_groups.back();
    // The same group and battle serve each iteration, so a call starts from whatever order the one
    // before it left.
    for (auto _ : state) group.reorder(*battle);
}
BENCHMARK(BM_Reorder)->Name("events/order a group of six")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
