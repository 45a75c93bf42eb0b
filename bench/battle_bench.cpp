// Complete seeded battles of six against six, both sides choosing their own skills
// and targets by score and the enemy deity casting spells, from the first tick to
// the result.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/Spell.h"

namespace {

// Reads the whole file into memory and hands the bytes to the given table's init function. The
// empty braces stand for the end-of-stream iterator. False means only that the file could not be
// opened; init reports nothing back.
bool loadData(const char* path, void (*init)(kit::ByteArray&)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    kit::ByteArray bytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    init(bytes);
    return true;
}

// A stand-in world when the game's data files are not built: every skill id, kinds
// of one or two types with four skills drawn over the whole table.
void makeWorld() {
    skill::Skill::list.clear();
    // Ids run from 0 to 103 because the five special skills set after the loop take 99 to 103, and
    // the kinds' draws below index up to 103.
    for (int i = 0; i < 104; ++i) {
        skill::Skill s;
        s.id = i;
        s.name = "Skill " + std::to_string(i);
        s.recharge = 3 + i % 5;
        s.weapon = (i == 0 || i == 2 || i == 41 || i == 58) ? 1 : (i == 1 || i == 3 || i == 79 || i == 88) ? 2 : 0;
        s.type = i % 17;
        skill::Skill::list.push_back(s);
    }
    skill::Skill::NOTHING = 99, skill::Skill::EVADE = 100, skill::Skill::BLOCK = 101;
    skill::Skill::REFLECT = 102, skill::Skill::REGENERATE = 103;
    Equipment::list.clear();
    for (int i = 0; i < 40; ++i) {
        auto w = std::make_shared<Equipment>();
        w->id = i;
        w->name = "Weapon " + std::to_string(i);
        // Ids 0 to 20 are melee with range 1, and 21 to 39 are ranged with range 100.
        w->ranged = i >= 21;
        w->type = i % 17;
        w->damage = 1.5 + i % 4;
        w->recharge = 3 + i % 3;
        w->stun = i % 5 == 0 ? 1 : 0;
        w->range = w->ranged ? 100 : 1;
        Equipment::list.push_back(w);
    }
    skill::Spell::list.clear();
    for (int i = 0; i < 26; ++i) {
        skill::Spell s;
        s.id = i;
        s.name = "Spell " + std::to_string(i);
        s.type = i % 17;
        s.mana = 1 + i % 3;
        s.recharge = 2 + i % 4;
        skill::Spell::list.push_back(s);
    }
    FollowerType::list.clear();
    // A fixed seed gives the made-up kinds the same skills in each run, so timings from different
    // runs compare the same world.
    kit::Random::seed(1);
    for (int i = 0; i < FollowerType::TOTAL; ++i) {
        auto k = std::make_shared<FollowerType>();
        k->id = i;
        k->name = "Kind " + std::to_string(i);
        // Every third kind has a second type, and -1 marks none: kind 3 gets types 3 and 4 (21 %
        // 17), kind 4 gets 4 and -1.
        k->types = {i % 17, i % 3 == 0 ? (i * 7) % 17 : -1};
        k->hp = 15 + i % 10;
        k->skl = 3 + i % 4;
        k->def = 1 + i % 3;
        k->mp = i % 4 == 1 ? 10 : 0;
        k->power = i % 3;
        k->difficulty = 1 + i % 5;
        // The draws are independent, so a kind can hold the same skill twice.
        for (int s = 0; s < 4; ++s) k->skills.push_back(static_cast<int>(kit::random() * 104));
        FollowerType::list.push_back(k);
    }
}

// Runs its body once per process, because the benchmark library may call the benchmark function
// several times while it settles on an iteration count.
void setUpWorld() {
    static bool done = false;
    if (done) return;
    done = true;
    // The chain stops at the first file that does not open. Tables already filled by then do no
    // harm to the fallback, since makeWorld clears all four lists before filling them.
    const bool real = loadData("data/skills", skill::Skill::init) &&
                      loadData("data/spells", skill::Spell::init) &&
                      loadData("data/equipment", Equipment::init) &&
                      loadData("data/followers", FollowerType::init);
    if (!real) makeWorld();
}

// Plays one battle to its result and returns its tick count. Seeding comes before the first draw,
// so teams and fight both follow from the seed.
int64_t runBattle(uint64_t seed) {
    kit::Random::seed(seed);
    auto player = std::make_shared<Deity>(FollowerType::NEUTRAL, 30);
    auto enemy = std::make_shared<Deity>(FollowerType::EVIL, 30);
    Main::player = player;
    // The enemy deity knows the first spell (without it, it never casts) and a
    // spread of the others.
    for (size_t s = 0; s < enemy->spell_lvls.size(); ++s) enemy->spell_lvls[s] = s == 0 || s % 3 == 1 ? 1 + s % 2 : 0;
    Battle battle(player, enemy);
    // Caps the draw at the first 128 kinds, or fewer if the table is shorter, which keeps the
    // index below the list's size.
    const int kinds = std::min<int>(128, static_cast<int>(FollowerType::list.size()));
    for (int i = 0; i < Battle::MAX_SIZE; ++i) {
        // The sides draw in turn from one random sequence, so swapping these two lines or adding a
        // draw changes the battles of every seed. Both followers of a slot get the same last
        // argument, 10 for the first slot, 11 for the next.
        battle.team1.push_back(std::make_shared<Follower>(player, FollowerType::list[static_cast<int>(kit::random() * kinds)], 10 + i));
        battle.team2.push_back(std::make_shared<Follower>(enemy, FollowerType::list[static_cast<int>(kit::random() * kinds)], 10 + i));
    }
    skill::BattleLog::newLog();
    battle.start();
    while (battle.result == Battle::IN_PROGRESS) battle.handleFrame();
    skill::BattleLog::endLog();
    return battle.ct;
}

void BM_Battle6v6(benchmark::State& state) {
    setUpWorld();
    uint64_t seed = 0;
    int64_t ticks = 0, battles = 0;
    for (auto _ : state) {
        // The increment comes first, so seeds run 1 to 63, then 0, then repeat. The mean covers
        // the same 64 battles evenly only when the iterations are a multiple of 64.
        ticks += runBattle(++seed % 64);
        ++battles;
    }
    state.counters["ticks/battle"] = benchmark::Counter(static_cast<double>(ticks) / battles);
}
BENCHMARK(BM_Battle6v6)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
