// The eleven story battles against other deities: each builds the opposing deity with
// its mana split and spell levels and a fixed team, then starts a boss battle whose end
// either settles it and pays gold, or shows the game-over screen.
#include <array>
#include <vector>

#include "Battle.h"
#include "Deity.h"
#include "Follower.h"
#include "FollowerType.h"
#include "GameOver.h"
#include "Main.h"
#include "map/MapConfrontation.h"

namespace map {

namespace {

constexpr int NO_MELEE = 0, NO_RANGED = 21;
constexpr int RIVAL_FIGHT = -1;

struct FightMember {
    int kind, level, melee = NO_MELEE, ranged = NO_RANGED;
};

// How the opposing deity's level + 10 mana points are split between its own pool and
// its followers' pool (then filled), or left as made.
enum class Split { Unchanged, AllToDeity, DeityFixed, FollowerFixed };
struct Mana {
    Split split = Split::Unchanged;
    int fixed = 0;
};

struct FightSide {
    Mana mana;
    std::vector<std::pair<int, int>> spells;  // (spell id, level)
    std::vector<FightMember> team;
};

struct Fight {
    int name;       // entry of deity_names; RIVAL_FIGHT for the rival
    int alignment;  // of a fixed opponent
    int level;
    bool autosave;
    int location;  // battle background (terrain kind)
    int goldMin, goldMax;
    std::vector<FightSide> sides;  // one, or one per rival alignment (0 Evil, 1 Neutral, 2 Good)
};

// Every member with the same weapons.
std::vector<FightMember> armedTeam(std::vector<std::pair<int, int>> team, int melee, int ranged) {
    std::vector<FightMember> out;
    for (auto [kind, level] : team) out.push_back({kind, level, melee, ranged});
    return out;
}

constexpr Mana ALL_TO_DEITY{Split::AllToDeity};
constexpr Mana deityPool(int n) { return {Split::DeityFixed, n}; }
constexpr Mana followerPool(int n) { return {Split::FollowerFixed, n}; }

const Fight FIGHT_AMBER_ISLE{RIVAL_FIGHT, 0, 7, true, 3, 20, 30,
    {{deityPool(10), {{0, 1}, {19, 2}}, {{21, 4}, {3, 5}, {20, 3}, {24, 3}}},
     {ALL_TO_DEITY, {{0, 1}, {19, 2}}, {{8, 5}, {23, 4}, {20, 3}, {14, 3}}},
     {ALL_TO_DEITY, {{0, 1}, {11, 2}}, {{12, 4}, {11, 3}, {2, 5}, {10, 3}}}}};

const Fight LINDI{3, 2, 11, true, 5, 30, 40,
    {{ALL_TO_DEITY, {{0, 1}, {10, 2}, {11, 2}}, {{35, 8}, {32, 7}, {31, 6}, {19, 6}, {2, 8}}}}};

const Fight TAK{4, 0, 11, true, 8, 30, 40,
    {{deityPool(12), {{0, 1}, {19, 3}, {23, 1}}, {{42, 8}, {4, 8}, {43, 7}, {37, 6}, {36, 6}}}}};

const Fight MAINLAND_ROAD{RIVAL_FIGHT, 0, 17, true, 0, 40, 50,
    {{deityPool(16), {{0, 1}, {18, 1}, {19, 3}, {22, 1}, {23, 1}, {25, 1}},
      {{37, 12, 2}, {35, 11, 2}, {3, 13}, {46, 11}, {24, 12, NO_MELEE, 23}, {20, 11}}},
     {deityPool(16), {{0, 1}, {10, 1}, {11, 3}, {19, 3}},
      {{8, 13, 2}, {29, 11}, {52, 11}, {22, 12}, {14, 12, NO_MELEE, 23}, {20, 11}}},
     {deityPool(16), {{0, 1}, {10, 3}, {11, 3}, {14, 1}},
      {{12, 12, 2}, {29, 11}, {0, 12, 1}, {19, 11}, {2, 13, NO_MELEE, 23}, {10, 11}}}}};

const Fight FIGHT_ELL{9, 2, 21, true, 4, 50, 60,
    {{followerPool(10), {{0, 1}, {1, 2}, {11, 3}, {14, 2}, {15, 2}},
      {{60, 15, 3, 22}, {60, 14, 2, 22}, {2, 14, 2, 24}, {61, 15}, {59, 16}, {53, 14}}}}};

const Fight FIGHT_VYSARA{10, 0, 21, true, 2, 50, 60,
    {{{}, {{0, 1}, {19, 3}, {22, 2}, {23, 2}, {25, 2}},
      {{5, 15, 3, 22}, {5, 14, 2, 22}, {3, 16}, {67, 15}, {24, 14, 2, 24}, {46, 14}}}}};

const Fight COOPERATION{RIVAL_FIGHT, 0, 25, true, 0, 60, 70,
    {{deityPool(20), {{0, 1}, {18, 3}, {19, 3}, {20, 1}, {22, 1}, {23, 2}, {25, 1}},
      {{37, 17, 16}, {3, 18, 2}, {67, 17}, {23, 16}, {46, 16}, {24, 16, NO_MELEE, 30}}},
     {followerPool(12), {{0, 1}, {10, 1}, {11, 3}, {14, 1}, {15, 1}, {19, 3}, {22, 1}, {23, 1}},
      {{8, 18, 13}, {29, 17}, {57, 16}, {14, 17, NO_MELEE, 25}, {53, 16}, {20, 16}}},
     {ALL_TO_DEITY, {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 1}, {15, 1}, {17, 1}},
      {{12, 17, 8}, {29, 16}, {53, 17, 1}, {2, 18, NO_MELEE, 26}, {59, 16}, {10, 16}}}}};

const Fight CASE_CLOSED{RIVAL_FIGHT, 0, 31, true, 0, 70, 80,
    {{{}, {{0, 1}, {18, 3}, {19, 3}, {20, 1}, {22, 2}, {23, 2}, {25, 3}},
      armedTeam({{37, 23}, {3, 24}, {67, 23}, {79, 24}, {46, 23}, {94, 25}}, 19, 40)},
     {ALL_TO_DEITY, {{0, 1}, {10, 1}, {11, 3}, {14, 2}, {15, 2}, {19, 3}, {22, 2}, {23, 2}},
      armedTeam({{8, 24}, {93, 25}, {57, 24}, {29, 23}, {79, 23}, {53, 23}}, 19, 40)},
     {ALL_TO_DEITY, {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 3}, {15, 2}, {17, 2}},
      armedTeam({{83, 24}, {29, 23}, {53, 23}, {2, 25}, {59, 24}, {85, 23}}, 19, 40)}}};

const Fight FIGHT_AIA{17, 2, 35, false, 4, 75, 85,
    {{{}, {{0, 1}, {10, 3}, {11, 3}, {13, 1}, {14, 3}, {15, 3}, {17, 2}},
      {{104, 27, 20}, {107, 28}, {105, 27}, {2, 26, 20, 41}, {106, 26}, {86, 26}}}}};

const Fight FIGHT_BOUDRI{14, 1, 39, true, 1, 80, 90,
    {{followerPool(20), {{0, 1}, {10, 1}, {11, 3}, {14, 3}, {15, 3}, {19, 3}, {22, 3}, {23, 3}},
      armedTeam({{115, 32}, {112, 30}, {116, 31}, {114, 31}, {79, 30}, {94, 30}}, 20, 41)}}};

const Fight SHOWDOWN{RIVAL_FIGHT, 0, 41, false, 0, 80, 90,
    {{{}, {{0, 1}, {18, 3}, {19, 3}, {20, 3}, {22, 3}, {23, 3}, {25, 4}},
      armedTeam({{113, 32}, {3, 33}, {67, 31}, {101, 32}, {79, 31}, {94, 31}}, 20, 41)},
     {ALL_TO_DEITY, {{0, 1}, {10, 2}, {11, 3}, {14, 3}, {15, 3}, {19, 3}, {22, 3}, {23, 3}},
      armedTeam({{8, 33}, {93, 32}, {116, 32}, {57, 31}, {79, 31}, {94, 31}}, 20, 41)},
     {ALL_TO_DEITY, {{0, 1}, {10, 3}, {11, 3}, {12, 2}, {13, 2}, {14, 3}, {15, 3}, {16, 1}, {17, 2}},
      armedTeam({{83, 32}, {93, 32}, {2, 33}, {86, 31}, {59, 31}, {85, 31}}, 20, 41)}}};

void splitMana(Deity& d, Mana mana) {
    int total = d.max_deity + d.max_follower;
    switch (mana.split) {
    case Split::Unchanged: return;
    case Split::AllToDeity:
        d.max_deity = total;
        d.max_follower = 0;
        break;
    case Split::DeityFixed:
        d.max_deity = mana.fixed;
        d.max_follower = total - mana.fixed;
        break;
    case Split::FollowerFixed:
        d.max_follower = mana.fixed;
        d.max_deity = total - mana.fixed;
        break;
    }
    d.fullHeal();
}

void runFight(const Fight& fight, MapConfrontation::Continuation then) {
    if (fight.autosave) Main::autosave();
    if (Main::player_team.empty() || !Main::instance) return;
    Deity::Ptr player = Main::player_team.front()->owner;
    if (!player) player = Main::player;
    bool rival = fight.name == RIVAL_FIGHT;
    int alignment = rival ? MapConfrontation::rivalAlignment(player->alignment) : fight.alignment;
    auto d = std::make_shared<Deity>(alignment, fight.level);
    auto battle = std::make_shared<Battle>(player, d);
    battle->team1 = Main::player_team;
    int gender = Main::player ? Main::player->gender : 0;
    d->name = MapConfrontation::deity_names[rival ? (gender == 1 ? 1 : 0) : fight.name];
    const FightSide& side = fight.sides.size() > 1 ? fight.sides.at(alignment) : fight.sides.front();
    splitMana(*d, side.mana);
    for (auto [spell, level] : side.spells)
        if (spell >= 0 && static_cast<size_t>(spell) < d->spell_lvls.size()) d->spell_lvls[spell] = level;
    std::vector<std::shared_ptr<Follower>> team;
    for (const FightMember& m : side.team)
        team.push_back(std::make_shared<Follower>(d, FollowerType::list.at(m.kind), m.level, m.melee, m.ranged));
    battle->team2 = team;
    int goldMin = fight.goldMin, goldMax = fight.goldMax;
    auto onEnd = [battle, then = std::move(then), goldMin, goldMax] {
        if (!Main::instance) return;
        if (battle->result == Battle::TEAM1_VICTORY) {
            Main::instance->endBattle(*battle, then, nullptr);
            MapConfrontation::getGold(goldMin, goldMax);
        } else {
            Main::startMosaic();
            Main::instance->setView(std::make_shared<GameOver>(), false);
        }
    };
    Main::instance->startBattle(battle, fight.location, std::move(onEnd), true);
}

} // namespace

void MapConfrontation::amber_isle_fight(Continuation then) { runFight(FIGHT_AMBER_ISLE, std::move(then)); }
void MapConfrontation::lindi_fight(Continuation then) { runFight(LINDI, std::move(then)); }
void MapConfrontation::tak_fight(Continuation then) { runFight(TAK, std::move(then)); }
void MapConfrontation::mainland_road_fight(Continuation then) { runFight(MAINLAND_ROAD, std::move(then)); }
void MapConfrontation::ell_fight(Continuation then) { runFight(FIGHT_ELL, std::move(then)); }
void MapConfrontation::vysara_fight(Continuation then) { runFight(FIGHT_VYSARA, std::move(then)); }
void MapConfrontation::cooperation_fight(Continuation then) { runFight(COOPERATION, std::move(then)); }
void MapConfrontation::case_closed_fight(Continuation then) { runFight(CASE_CLOSED, std::move(then)); }
void MapConfrontation::aia_fight(Continuation then) { runFight(FIGHT_AIA, std::move(then)); }
void MapConfrontation::boudri_fight(Continuation then) { runFight(FIGHT_BOUDRI, std::move(then)); }
void MapConfrontation::rival_fight(Continuation then) { runFight(SHOWDOWN, std::move(then)); }

} // namespace map
