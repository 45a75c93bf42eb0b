// Any story fight against a deity fought again and again from one saved game (such as
// whole_road's save before the step that holds it): the save is loaded afresh for every
// fight, which a person's hands play to its end (PersonsHands.h: late, slow and unsure, as
// people play it). With -program, the program's hands fight instead (StoryBattle.h: at once
// and at their best, the inventory's items spent and a Roar turned off as in the road's
// story fights: BattleItems.h, RoarHands.h), to set the person's odds against what the
// fight allows. With -v, how and
// at which tick each fight ended, and the log of the first fight, the first lost and the
// first drawn one with who stood at its end and what was left in the deities' pools, and
// how many of a person's drops landed elsewhere than aimed. With -replan=<seed>, the deity's spells are first
// reset through the spell tree and its points spent again as newcomers of its alignment
// spend them (Newcomer.h, the order that seed picks), to weigh a save's spells against
// the plan's. With -stronger, the hands also convert foes stronger than the team's
// weakest while few wait in reserve, as the whole road's hands do in its story fights
// (with -program). The fight "tournament" is both rounds as the road meets them: the tournament's point
// opened from the map and its scenes played by the road's hands (StoryHands.h), so that
// the second round is fought with what the first left of the team and the deity's mana,
// after the party screen between them; it tells how often each round was won (-v: and the
// log of the first round lost).
// With -line, the team is first lined up as the road's hands line up a side against one
// that heals, Aia's (TeamChoice.h's reachLine), for a save made before they did so.
// With -reach, the team's followers that strike from nowhere where they stand are first
// given weapons of longer reach and the team lined up by reachLine, as the road's hands do
// before a story fight (ArmForReach.h), for a save made before they did so.
// With -boosts, the inventory's lasting boosts are first given as the road's hands give
// them (LastingBoosts.h), for a save made before they did so. With -ready, what the road's
// hands do on the map before a story fight is done first (BeforeStoryFight.h: Apples
// bought, the first attack chosen by the kinds met; Pizzas or Soulstones too before the
// tournament), for a save made before they did so. With -grapes, only the Grapes the
// hands buy are bought first, and with -meat the Meat the gold left buys after them too
// (BeforeStoryFight.h), for a save made once the hands had bought the Apples and held the
// Meat to a quarter of the gold.
// With -first=<n>, only the team's first n followers fight, the others wait in reserve,
// as people bring fewer than the road does; with -arm=<melee>/<ranged>, every follower that
// can hold them is given those weapons (ids as in equipment.txt, 0 for none), to weigh a
// bare-handed team of people's against one the shop armed; with -buy=<n>x<item>, n of that
// item (its id in items.txt) are put in the bag, as a newcomer who bought them.
// With -known, the side is first picked by the foe's kinds as a lost fight shows them
// (TeamChoice.h), as a person retrying from the save after a first lost try picks it.
// With -pick, the side is first picked again as the road's hands pick it (TeamChoice.h),
// afresh from all the followers, not kept for standing already; it tells once how many of
// the side as saved stood striking nothing from their places and helping nothing (a Mend
// or a Rally needs no reach), and how many reserves that may fight help so.
// Run from a build's run folder; not part of the suite.
//
//   story_fight_from_save <fight: amber_isle, lindi, tak, mainland_road, ell, vysara,
//                         cooperation, case_closed, aia, boudri, rival or tournament>
//                         <saved game file> [fights, 100 by default] [-v] [-replan=<seed>]
//                         [-program [-stronger]] [-line] [-reach] [-boosts] [-ready] [-grapes] [-meat]
//                         [-first=<n>] [-arm=<melee>/<ranged>] [-buy=<n>x<item>]
//                         [-known] [-pick]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "ArmForReach.h"
#include "BeforeStoryFight.h"
#include "LastingBoosts.h"
#include "Newcomer.h"
#include "NewcomerWalk.h"
#include "PersonsHands.h"
#include "ReachWorth.h"
#include "SavedGameFile.h"
#include "StoryBattle.h"
#include "StoryHands.h"
#include "TeamChoice.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/ByteArray.h"
#include "kit/Random.h"
#include "skill/Spell.h"
#include "map/MapConfrontation.h"
#include "model/Equipment.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/items/EquipmentList.h"
#include "ui/items/Stock.h"

namespace {

constexpr int DEFAULT_FIGHTS = 100;
constexpr uint64_t FIRST_SEED = 5000;

using Fight = void (*)(map::MapConfrontation::Continuation);

struct Named {
    const char* name;
    Fight fight;
};

constexpr Named FIGHTS[] = {
    {"amber_isle", &map::MapConfrontation::amber_isle_fight},
    {"lindi", &map::MapConfrontation::lindi_fight},
    {"tak", &map::MapConfrontation::tak_fight},
    {"mainland_road", &map::MapConfrontation::mainland_road_fight},
    {"ell", &map::MapConfrontation::ell_fight},
    {"vysara", &map::MapConfrontation::vysara_fight},
    {"cooperation", &map::MapConfrontation::cooperation_fight},
    {"case_closed", &map::MapConfrontation::case_closed_fight},
    {"aia", &map::MapConfrontation::aia_fight},
    {"boudri", &map::MapConfrontation::boudri_fight},
    {"rival", &map::MapConfrontation::rival_fight},
};

int fail(const char* what) {
    std::fprintf(stderr, "story_fight_from_save: %s\n", what);
    return 1;
}

Fight fightNamed(const char* name) {
    for (const Named& n : FIGHTS)
        if (std::strcmp(n.name, name) == 0) return n.fight;
    return nullptr;
}

bool loadSaved(FrameHarness& harness, const kit::ByteArray& file) {
    kit::ByteArray bytes = file;
    Main::uncompress(bytes);
    return newcomer_walk::loadOnMap(harness, bytes);
}

// The deity's two hotbars, the one in sight first: spells by name, items (held as the
// complement of their id) by theirs.
void printHotbars(Deity& deity) {
    const std::vector<int32_t>* shown = &deity.hotbar();
    const std::vector<int32_t>* other = shown == &deity.hotbar1 ? &deity.hotbar2 : &deity.hotbar1;
    for (const std::vector<int32_t>* bar : {shown, other}) {
        std::printf("  %s:", bar == shown ? "hotbar in sight" : "other hotbar");
        for (int32_t entry : *bar) {
            const auto id = static_cast<size_t>(entry < 0 ? ~entry : entry);
            if (entry >= 0 && id < skill::Spell::list.size()) std::printf(" %s,", skill::Spell::list[id].name.c_str());
            else if (entry < 0 && id < Item::list.size()) std::printf(" %s,", Item::list[id].name.c_str());
        }
        std::printf("\n");
    }
}

void printSides(Battle& battle) {
    story_battle::printTeam(battle.team1, "player");
    story_battle::printTeam(Main::player_reserves, "reserve");
    std::printf("  deity LVL %d: ", battle.player->level + 1);
    story_battle::printSpells(*battle.player);
    std::printf("\n  items:");
    for (size_t id = 0; id < Main::item_list.size() && id < Item::list.size(); ++id)
        if (Main::item_list[id] > 0) std::printf(" %s %d,", Item::list[id].name.c_str(), Main::item_list[id]);
    std::printf("\n  weapons in the bag:");
    for (size_t id = 0; id < Main::equipment_list.size() && id < Equipment::list.size(); ++id)
        if (Main::equipment_list[id] > 0) std::printf(" %s %d,", Equipment::list[id]->name.c_str(), Main::equipment_list[id]);
    std::printf("\n  gold %d\n", Main::gold);
    printHotbars(*battle.player);
    story_battle::printTeam(battle.team2, battle.enemy->name.c_str());
}

// What is left in a deity's two pools at a fight's end.
void printPools(const Deity& deity, const char* side) {
    std::printf("  %s: own pool %d of %d, followers' pool %d of %d\n", side, deity.mp_deity, deity.max_deity,
                deity.mp_follower, deity.max_follower);
}

// The deity's spells reset, as the spell tree's "(reset)" does, and learnt again by the
// plan of its alignment.
void replan(size_t seed) {
    Main::player->resetSpells();
    for (const auto& plan : newcomer::plans())
        if (plan.alignment == Main::player->alignment) newcomer::learnSpells(Main::player, plan.order(seed));
}

// Whether one of the follower's switched-on skills helps its side from any place: rated
// more for support than for offense, with no reach and no weapon; not Regenerate, which
// heals the follower alone.
bool helps(const Follower& f) {
    return reach_worth::anyOn(f, [](const SkillRecord& s) {
        return s.support > s.offense && s.range == 0 && s.weapon == SkillRecord::NO_WEAPON && s.id != SkillRecord::REGENERATE;
    });
}

// What is done to the loaded game before each fight: the spells planned again, the team
// lined up by reach, the lasting boosts given, what the hands do on the map before a
// story fight, the team cut to its first followers, weapons given.
struct Before {
    long replanSeed = -1;
    bool line = false;
    bool reach = false;
    bool boosts = false;
    bool ready = false;
    bool grapes = false, meat = false;  // only the Grapes, and the Meat the gold left buys
    bool rounds = false;  // the fight is rounds back to back (the tournament): Pizzas or Soulstones bought too when ready
    size_t first = 0;  // only the team's first followers fight, the rest wait in reserve
    int melee = 0, ranged = 0;  // weapons put in every hand that can hold them (0: none)
    int boughtItem = -1, boughtCount = 0;  // that many of that item put in the bag, as bought at a shop
    team_choice::Kinds known;  // the kinds the side is picked by: the foe's, as a lost fight shows them (-known)
    bool pick = false;         // the side picked again by the road's hands (-pick)
    bool healing = false;      // the foe's side heals, so the picked side stands in reachLine
    mutable bool told = false; // -pick's tally printed

    void apply(FrameHarness& harness) const {
        if (replanSeed >= 0) replan(static_cast<size_t>(replanSeed));
        if (ready)
            for (const auto& plan : newcomer::plans())
                if (plan.alignment == Main::player->alignment) {
                    BeforeStoryFight hands(harness, plan);
                    if (rounds) hands.readyForRounds();
                    else hands.ready();
                }
        if (grapes || meat)
            for (const auto& plan : newcomer::plans())
                if (plan.alignment == Main::player->alignment) BeforeStoryFight(harness, plan).grapesAndMeat(meat);
        if (line) Main::setActive(team_choice::reachLine(Main::player_team));
        if (reach) ArmForReach(harness).arm(&team_choice::reachLine);
        if (boosts) lasting_boosts::give();
        if (first > 0 && Main::player_team.size() > first) keepFirst();
        if (melee > 0 || ranged > 0) arm();
        if (boughtItem >= 0) ui::Stock::add(Main::item_list, boughtItem, boughtCount);
        const size_t sideSize = Main::player_team.size();
        if (pick) tell(), standDown();
        if (pick || !known.empty()) pickSide(sideSize);
    }

    // All but the first follower sent to the reserves, so that the side is picked afresh,
    // not kept for standing already.
    void standDown() const {
        FollowerList team{Main::player_team.front()}, reserves = Main::player_reserves;
        reserves.insert(reserves.begin(), Main::player_team.begin() + 1, Main::player_team.end());
        Main::setReserve(reserves);
        Main::setActive(team);
    }

    // Once: how many stand idle in the side as saved, how many helpers wait.
    void tell() const {
        if (told) return;
        told = true;
        int idle = 0, helpers = 0;
        for (size_t place = 0; place < Main::player_team.size(); ++place) {
            const Follower& f = *Main::player_team[place];
            idle += reach_worth::strikingReach(f) <= static_cast<int>(place) && !helps(f);
        }
        for (const auto& f : Main::player_reserves) helpers += f->level <= Main::player->level && helps(*f);
        std::printf("@pick\tidle %d\thelpers waiting %d\n", idle, helpers);
    }

    // Each weapon bought and given, as the follower's weapon window gives one from the bag.
    void arm() const {
        for (auto [kind, id] : {std::pair{1, melee}, std::pair{2, ranged}})
            for (auto& f : Main::player_team)
                if (id > 0 && f->canEquip(kind, Equipment::at(id))) {
                    ++Main::equipment_list.at(static_cast<size_t>(id));
                    ui::EquipmentList::give(Main::equipment_list, id, *f);
                }
    }

    // The side picked again, of `sideSize` at least (the side's size before -pick stood it down).
    void pickSide(size_t sideSize) const {
        for (const auto& plan : newcomer::plans()) {
            if (plan.alignment != Main::player->alignment) continue;
            int starter = -1;
            for (const auto* list : {&Main::player_team, &Main::player_reserves})
                for (const auto& f : *list)
                    if (starter < 0 && std::find(plan.starters.begin(), plan.starters.end(), f->type->id) != plan.starters.end())
                        starter = f->type->id;
            team_choice::StorySide side(starter);
            side.expect(true, healing);
            side.know(known);
            side.pick(std::max(Main::player_team.size(), sideSize));
        }
    }

    void keepFirst() const {
        auto team = Main::player_team;
        for (size_t i = first; i < team.size(); ++i) Main::player_reserves.push_back(team[i]);
        team.resize(first);
        Main::setActive(team);
    }
};

// Whose hands fight: a person's (the default), or the program's.
struct Hands {
    bool program = false;
    bool stronger = false;  // the program's hands also convert foes stronger than the team's weakest
};

// The save loaded afresh for fight i, what is done before each fight done and the dice
// seeded for it: the seed, or none when the save did not load.
std::optional<uint64_t> readyFor(FrameHarness& harness, const kit::ByteArray& file, const Before& before, int i) {
    if (!loadSaved(harness, file)) return std::nullopt;
    before.apply(harness);
    const uint64_t seed = FIRST_SEED + static_cast<uint64_t>(i);
    kit::Random::seed(seed);
    return seed;
}

// The tournament fought again and again from the save.
int tournament(FrameHarness& harness, const kit::ByteArray& file, int fights, const Before& before, Hands hands,
               const char* name, bool verbose) {
    int first = 0, both = 0;
    bool told = false;
    for (int i = 0; i < fights; ++i) {
        const std::optional<uint64_t> seed = readyFor(harness, file, before, i);
        if (!seed) return fail("the saved game did not load");
        const int won = story_hands::playTournament(harness, hands.program ? std::nullopt : seed);
        if (won < 0) return fail("the tournament never ended");
        first += won >= 1;
        both += won == 2;
        if (verbose) std::printf("  tournament %d: %d rounds won\n", i, won);
        if (verbose && won < 2 && !told) {
            told = true;
            story_battle::printLog(4);  // the round lost, as its log stands
        }
    }
    std::printf("tournament from %s: first round won %d of %d, both rounds %d\n", name, first, fights, both);
    return 0;
}

const char* resultName(int result) {
    return result == Battle::TEAM1_VICTORY ? "won" : result == Battle::DRAW ? "drawn" : "lost";
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char* USAGE = "usage: story_fight_from_save <fight> <saved game file> [fights] [-v] [-replan=<seed>] "
                                  "[-program [-stronger]] [-line] [-reach] [-boosts] [-ready] [-grapes] [-meat] [-first=<n>] [-arm=<melee>/<ranged>] "
                                  "[-buy=<n>x<item>] [-known] [-pick]";
    if (argc < 3) return fail(USAGE);
    const bool wholeTournament = std::strcmp(argv[1], "tournament") == 0;
    const Fight fight = fightNamed(argv[1]);
    if (!fight && !wholeTournament) return fail("no such fight; see the list at the top of the program");
    int fights = DEFAULT_FIGHTS;
    bool verbose = false;
    Before before;
    before.rounds = wholeTournament;
    Hands hands;
    bool knownFoes = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "-v") == 0) verbose = true;
        else if (std::strcmp(argv[i], "-program") == 0) hands.program = true;
        else if (std::strcmp(argv[i], "-stronger") == 0) hands.stronger = true;
        else if (std::strcmp(argv[i], "-line") == 0) before.line = true;
        else if (std::strcmp(argv[i], "-reach") == 0) before.reach = true;
        else if (std::strcmp(argv[i], "-boosts") == 0) before.boosts = true;
        else if (std::strcmp(argv[i], "-ready") == 0) before.ready = true;
        else if (std::strcmp(argv[i], "-grapes") == 0) before.grapes = true;
        else if (std::strcmp(argv[i], "-meat") == 0) before.meat = true;
        else if (std::strncmp(argv[i], "-arm=", 5) == 0) std::sscanf(argv[i] + 5, "%d/%d", &before.melee, &before.ranged);
        else if (std::strncmp(argv[i], "-buy=", 5) == 0) std::sscanf(argv[i] + 5, "%dx%d", &before.boughtCount, &before.boughtItem);
        else if (std::strcmp(argv[i], "-known") == 0) knownFoes = true;
        else if (std::strcmp(argv[i], "-pick") == 0) before.pick = true;
        else if (std::strncmp(argv[i], "-first=", 7) == 0) before.first = static_cast<size_t>(std::atol(argv[i] + 7));
        else if (std::strncmp(argv[i], "-replan=", 8) == 0) before.replanSeed = std::atol(argv[i] + 8);
        else if (argv[i][0] == '-') return fail(USAGE);
        else fights = std::atoi(argv[i]);
    }
    // Lindi's side heals: the road's hands line a side up against it by reach, as -line does.
    before.healing = before.line || std::strcmp(argv[1], "lindi") == 0;
    if (hands.stronger && !hands.program) return fail("-stronger is for the program's hands: give -program too");
    kit::ByteArray file;
    if (std::string error; !saved_game_file::read(argv[2], file, error)) return fail(error.c_str());
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    FrameHarness harness{640, 448};
    if (!harness.toTitle()) return fail("the title screen never came");
    Main::SHOW_HELP = 999;  // the tutorial turned off in the options
    story_battle::fastestSpeed();
    if (knownFoes) {
        if (!loadSaved(harness, file)) return fail("the saved game did not load");
        fight([] {});
        if (!Main::isBattle()) return fail("the fight never began");
        for (const auto& f : Main::getBattle().battle->team2) before.known.push_back(f->type.get());
    }
    if (wholeTournament) return tournament(harness, file, fights, before, hands, argv[2], verbose);
    int won = 0, drawn = 0, lost = 0;
    long drops = 0, missed = 0;
    for (int i = 0; i < fights; ++i) {
        const std::optional<uint64_t> seed = readyFor(harness, file, before, i);
        if (!seed) return fail("the saved game did not load");
        fight([] {});
        if (!Main::isBattle()) return fail("the fight never began");
        auto battle = Main::getBattle().battle;  // kept alive while it is played
        if (i == 0) printSides(*battle);
        const size_t owned = Main::player_team.size() + Main::player_reserves.size();
        PersonsHands person(harness, 0, *seed);
        const int result =
            hands.program ? story_battle::playOut(harness, *battle,
                                                  {.wanted = hands.stronger ? owned : 0, .apples = true, .stronger = hands.stronger, .items = true})
                          : story_battle::playOutWith(harness, *battle, [&] { return person.act(*battle); });
        if (result < 0) return fail("the fight never ended");
        drops += person.drops();
        missed += person.missed();
        won += result == Battle::TEAM1_VICTORY;
        drawn += result == Battle::DRAW;
        lost += result == Battle::TEAM2_VICTORY;
        if (!verbose) continue;
        std::printf("  fight %d: %s at tick %d\n", i, resultName(result), battle->ct);
        if (i == 0 || (result == Battle::DRAW && drawn == 1) || (result == Battle::TEAM2_VICTORY && lost == 1)) {
            story_battle::printLog(4);
            story_battle::printStanding(battle->team1, "player");
            story_battle::printStanding(battle->team2, battle->enemy->name.c_str());
            printPools(*battle->player, "player");
            printPools(*battle->enemy, battle->enemy->name.c_str());
        }
    }
    std::printf("%s from %s: %d of %d won (%d drawn)\n", argv[1], argv[2], won, fights, drawn);
    if (verbose && !hands.program) std::printf("a person's drops: %ld, of them %ld landed on another figure or on nothing\n", drops, missed);
    return 0;
}
