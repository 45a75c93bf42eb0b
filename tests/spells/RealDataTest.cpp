// Seeded battles over the game's own catalogues, when they are built: every skill
// and spell of the real data runs without leaving a battle undecided or broken.
#include <fstream>
#include <iterator>

#include "SpellFixture.h"
#include "kit/Random.h"
#include "shell/Main.h"
#include "skill/BattleLog.h"

namespace battle_test {
namespace {

// Returns false when the file cannot be opened, which the caller turns into a skip; a file that
// opens is read whole and handed to the catalogue's init, whose exceptions pass through.
bool load(const char* path, void (*init)(kit::ByteArray&)) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    kit::ByteArray bytes(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
    init(bytes);
    return true;
}

TEST(RealData, SeededBattlesOverTheGamesCataloguesEnd) {
    if (!load("data/skills", skill::Skill::init) || !load("data/spells", skill::Spell::init) ||
        !load("data/equipment", Equipment::init) || !load("data/followers", FollowerType::init))
        GTEST_SKIP() << "game data not built";
    ASSERT_GE(skill::Skill::list.size(), 99u);
    ASSERT_EQ(skill::Spell::list.size(), 26u);
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // One seed per round fixes the enemy's levels, both line-ups and the battle's own draws,
        // so a failing round can be replayed by its number.
        kit::Random::seed(seed);
        auto player = std::make_shared<Deity>(FollowerType::NEUTRAL, 20);
        // seed % 3 cycles through 1, 2 and 0, so the forty enemies cover all three values.
        auto enemy = std::make_shared<Deity>(static_cast<int>(seed % 3), 20);
        for (auto& l : enemy->spell_lvls) l = 1 + static_cast<int>(kit::random() * 3);
        Main::player = player;
        Battle battle(player, enemy);
        for (int i = 0; i < Battle::MAX_SIZE; ++i) {
            // The index runs from 0 to 127, which leaves out entry 128 and beyond.
            battle.team1.push_back(std::make_shared<Follower>(player, FollowerType::list[static_cast<int>(kit::random() * 128)], 5 + i));
            battle.team2.push_back(std::make_shared<Follower>(enemy, FollowerType::list[static_cast<int>(kit::random() * 128)], 5 + i));
        }
        skill::BattleLog::newLog();
        battle.start();
        runToEnd(battle);
        expectDecided(battle);
        for (const auto* team : {&battle.team1, &battle.team2})
            for (const auto& f : *team) {
                ASSERT_NE(f, nullptr);
                EXPECT_GE(f->hp(), 0);
            }
        skill::BattleLog::endLog();
    }
    // Main::player is static and would keep the last round's deity alive for later tests.
    Main::player.reset();
}

} // namespace
} // namespace battle_test
