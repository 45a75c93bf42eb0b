// What keeps the story fights fair for a newcomer, seen in the fights as the game builds
// and runs them from the shipped catalogues: the Good rival's Smites come far enough apart
// for a Neutral team on Amber Isle to answer them, and a Neutral first follower in front
// stands up to them, as the Ember Newt and the Gnoll Scrapper a new game gives stand up to
// them and strike back, an Acorn Squirrel behind them pelts the front and a Green Ooze
// among them lives through a Smite more often than not; the Neutral rival's Shore Turtle
// bites an Evil newcomer's first follower hard and wears its shell; an opening Shadow
// Chain fells no more than one follower before a person can act; Ell's wood no longer
// mends and hardens itself until the tick limit draws the fight, yet its oak still
// regrows; a Glade Archer with no bow of its own still shoots from behind the front; a
// Frost Acolyte strikes on once its deity's followers' pool is spent; no follower of Aia's
// stuns the whole team; the Evil rival's pool on Amber Isle pays for one Shadow Chain and
// the Neutral rival's for two, and the Good rival's Smites come seven turns apart; Aia's
// followers strike and last as their woods' kin, not as a tournament's, her Moss Giant
// stuns less long, and her Elder Dryad's wounds do not close as fast as a front fighter
// opens them; Lindi's Blood Gnat calls its kin again only as its call runs out, and no
// follower of the tournament's stuns the whole team. Every value the story fights changed in
// the catalogues is held on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "MapFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "fixtures/LayoutCheck.h"
#include "kit/Random.h"
#include "map/MapConfrontation.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "skill/BattleLog.h"
#include "skill/Skill.h"
#include "skill/Spell.h"
#include "ui/followers/FollowerInfo.h"

using namespace map_test;
using map::MapConfrontation;

namespace {

constexpr int NEUTRAL_PLAYER = 1;
// A sturdy Neutral team at the top of Amber Isle's announced levels, LVL 6, which lives
// through every Smite while the rival's Glade Archer shoots at it from the third place.
constexpr int GNOLL_SCRAPPER = 8, SHORE_TURTLE = 23, GREY_WOLF = 16, HORNED_OX = 64;
constexpr int AMBER_ISLE_LEVEL = 5;  // stored
constexpr int SMITES = 8;            // what the rival's 17 mana pays for at 2 a cast
constexpr int SMITES_NOT_BEFORE = 30;  // the tick before which the eighth may not fall
constexpr int SMITE = 11;
constexpr int ANNOUNCED_LOW = 3;           // stored: the point's "4-6" begins at LVL 4, a first follower's level
constexpr uint64_t SMITES_WEIGHED = 60;
constexpr double SMITE_SHARE_AT_MOST = 0.35;  // about a third; with its old defence 0.39, felled by three
// Shares of health on the average, at Amber Isle's announced low level: what a Smite of the
// Good rival takes of a Neutral first follower's, and what its first skill takes of the
// rival's front Militia Guard's. With their old rows: the Newt 0.78 and 0.25, the Gnoll 0.33
// and 0.07; now about 0.52 and 0.30, 0.24 and 0.09.
constexpr double NEWT_SMITE_SHARE_AT_MOST = 0.6, NEWT_BLOW_SHARE_AT_LEAST = 0.27;
constexpr double GNOLL_SMITE_SHARE_AT_MOST = 0.28, GNOLL_BLOW_SHARE_AT_LEAST = 0.08;
constexpr int TUSKED_RAIDER = 3;
constexpr double TURTLE_BITE_SHARE_AT_LEAST = 0.18;  // of the Raider's health: 0.15 with its old row, now 0.20
constexpr double TURTLE_TAKES_AT_MOST = 0.097;  // of its health from a Tusked Raider's strike: 0.106 with its old row, now 0.088
constexpr int ACORN_SQUIRREL = 13;
constexpr int GREEN_OOZE = 22;
constexpr uint64_t OOZES_FELLED_AT_MOST = SMITES_WEIGHED / 2;  // 36 of 60 with its old row, now 28
constexpr size_t SQUIRRELS_PLACE = 1;  // second in line, behind the first follower
constexpr int SKY_SQUIRE = 0, MOSS_GIANT = 105, AT_AIA = 32;  // stored: the team's level at the woods, LVL 33
constexpr int CAVE_TROLL = 63, ELDER_DRYAD = 107;
// A Troll's blow over what the Dryad heals between two: 1.00 with her old row, now 1.17.
constexpr double DRYAD_WOUNDS_OUTPACE = 1.1;
constexpr double GIANTS_STOMP_HOLDS_AT_MOST = 7;  // ticks on the average: 7.6 with its old row, now 6.5
constexpr int GOOD_PLAYER = 2, EVIL_PLAYER = 0;
constexpr int FROST_ACOLYTE = 1, GLADE_ARCHER = 2, EMBER_NEWT = 7, FARMHAND = 10, VILLAGE_NURSE = 11, MILITIA_GUARD = 12,
              WOODS_POACHER = 14, THORN_SPRITE = 15, REEF_MERFOLK = 19, TIDE_SINGER = 29, SCARECROW = 30, IRON_BRUTE = 37,
              FROST_OGRE = 38;
constexpr int OPENING_TICKS = 2;          // the battle's steps in a person's first 2.5 seconds, one a second
constexpr uint64_t OPENINGS_ROLLED = 40;
constexpr size_t ARCHERS_PLACE = 2;            // third in line, behind two others
constexpr int WINDOW_FRAMES = 12;           // enough for a window to slide in
constexpr int ARCHER_TICKS = 12;            // a few turns of the fight
constexpr uint64_t ARCHER_SEEDS = 5;
constexpr int FROST_LANCE_WITHIN = 40;  // ticks: the Acolyte acts several times in them
constexpr int SHADOW_CHAIN = 19;
constexpr int SMITES_APART_AT_LEAST = 7;  // ticks between two of the Good rival's Smites
constexpr double AIAS_SKILL_AT_MOST = 285;   // her six followers' skill, summed; it was 308
constexpr double AIAS_HEALTH_AT_MOST = 350;  // their hit points, summed; it was 364
constexpr int BLOOD_GNAT = 32, AT_LINDI = 7;  // stored: a road's team at Lindi's middle level, LVL 8
constexpr size_t LINDIS_TEAM_SHELLS = 3;
constexpr int LAST_TICK_OF_A_CALL = 1;

// A team as the road brought it to a story fight at the low end of its announced levels,
// lined up as it stood: each follower's kind and the level the game shows.
struct Opening {
    const char* name;
    int alignment;
    void (*fight)(MapConfrontation::Continuation);
    std::vector<std::pair<int, int>> team;
};

// A catalogue's entry by its name, as the game read it.
template <class Entry>
const Entry& named(const std::vector<Entry>& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry.name == name) return entry;
    throw std::out_of_range("no entry named " + name);
}
template <class Entry>
const Entry& named(const std::vector<std::shared_ptr<Entry>>& list, const std::string& name) {
    for (const auto& entry : list)
        if (entry && entry->name == name) return *entry;
    throw std::out_of_range("no entry named " + name);
}
const FollowerType& kindNamed(const std::string& name) { return named(FollowerType::list, name); }

struct StoryFightOdds : MapGame {
    static Battle& battle() { return *Main::getBattle().battle; }

    // A Neutral new game's follower of `kind` alone against the Good rival, at Amber Isle's
    // announced low level.
    void startAmberIsleWithANeutral(int kind) {
        newGame(NEUTRAL_PLAYER);
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), ANNOUNCED_LOW)};
        MapConfrontation::amber_isle_fight([] {});
    }

    // A Good new game's Frost Acolyte alone at Amber Isle's announced low level.
    void startAmberIsleWithAFrostAcolyte() {
        newGame(GOOD_PLAYER);
        Main::player->level = std::max(Main::player->level, ANNOUNCED_LOW);  // so that it fights
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(FROST_ACOLYTE), ANNOUNCED_LOW)};
        MapConfrontation::amber_isle_fight([] {});
    }

    // Aia's duel, begun by a Good new game's follower of `kind` alone at the road's level at
    // the woods.
    void startAiasDuelWith(int kind) {
        newGame(GOOD_PLAYER);
        Main::player->level = std::max(Main::player->level, AT_AIA);
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), AT_AIA)};
        MapConfrontation::aia_fight([] {});
    }

    // Ell's fight, begun by a new game's first follower alone.
    void startEllFight() {
        newGame();
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(FIRST_KIND), 3)};
        MapConfrontation::ell_fight([] {});
    }

    // The names of a follower's skills.
    static std::set<std::string> skillNames(const Follower& f) {
        std::set<std::string> names;
        for (int id : f.skills) names.insert(skill::Skill::list.at(static_cast<size_t>(id)).name);
        return names;
    }

    // A Neutral newcomer's sturdy team of four on Amber Isle, its fight begun from seed 1.
    void beginAmberIsleWithASturdyNeutralTeam() {
        newGame(NEUTRAL_PLAYER);
        Main::player_team.clear();
        for (int kind : {GNOLL_SCRAPPER, SHORE_TURTLE, GREY_WOLF, HORNED_OX})
            Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), AMBER_ISLE_LEVEL));
        kit::Random::seed(1);
        MapConfrontation::amber_isle_fight([] {});
    }

    // The ticks at which an entry titled "<who> uses <what>" was logged, the fight run tick
    // by tick until `ticks` or its end.
    static std::vector<int> castsOf(const std::string& who, const std::string& what, int ticks) {
        const std::string title = who + " uses " + what;
        std::vector<int> at;
        size_t seen = 0;
        for (int t = 0; t < ticks && battle().result == Battle::IN_PROGRESS; ++t) {
            battle().handleFrame();
            const auto& log = *skill::BattleLog::log;
            for (; seen < log.size(); ++seen)
                if (log[seen].title.rfind(title, 0) == 0) at.push_back(battle().ct);
        }
        return at;
    }

    // The first follower of `kind` in `line`, or the line's end.
    static FollowerList::iterator firstOfKind(FollowerList& line, int kind) {
        return std::find_if(line.begin(), line.end(), [kind](const auto& f) { return f->type->id == kind; });
    }

    // The skill a follower knows first: what a new one of its kind strikes with.
    static const skill::Skill& firstSkill(const Follower& f) {
        return skill::Skill::list.at(static_cast<size_t>(f.skills.front()));
    }

    // Whether a log entry titled "<who's name> uses <what>" came within `ticks` of the fight
    // while `who` still stood at `place` in the player's line.
    static bool usesFrom(const std::shared_ptr<Follower>& who, const std::string& what, size_t place, int ticks) {
        const std::string title = who->name + " uses " + what;
        size_t seen = skill::BattleLog::log->size();
        for (int t = 0; t < ticks && battle().result == Battle::IN_PROGRESS; ++t) {
            const FollowerList& line = battle().team1;
            if (line.size() <= place || line[place] != who) return false;  // the line closed up
            battle().handleFrame();
            const auto& log = *skill::BattleLog::log;
            for (; seen < log.size(); ++seen)
                if (log[seen].title.rfind(title, 0) == 0) return true;
        }
        return false;
    }
};

// The rival's deity pours its whole pool into Smite, and each cast takes a follower of the
// island's; with the spell's wait at three turns a team of four fell before it could act.
TEST_F(StoryFightOdds, TheGoodRivalsSmitesComeFarEnoughApartForANeutralTeamToAnswer) {
    beginAmberIsleWithASturdyNeutralTeam();
    ASSERT_TRUE(Main::isBattle());
    const std::string rival = battle().enemy->name;
    auto smites = castsOf(rival, "Smite", Battle::MAX_CT);
    ASSERT_EQ(smites.size(), static_cast<size_t>(SMITES)) << "the rival spends its pool on Smite";
    EXPECT_GE(smites.back(), SMITES_NOT_BEFORE);
}

// A Neutral newcomer who chose the Gnoll Scrapper won Amber Isle too seldom, played at a
// person's pace: in front, its first follower took the Good rival's Smites from the start
// and fell to the third. As a new game gives it, at the point's announced low level, a
// Smite takes it no more than about a third of its hit points on the average.
TEST_F(StoryFightOdds, ANeutralNewcomersGnollScrapperTakesAboutAThirdOfItsHealthFromASmite) {
    startAmberIsleWithANeutral(GNOLL_SCRAPPER);
    ASSERT_TRUE(Main::isBattle());
    Deity& rival = *battle().enemy;
    ASSERT_GT(rival.spell_lvls.at(SMITE), 0) << "the Good rival casts Smite";
    Follower& gnoll = *Main::player_team.front();
    double taken = 0;
    for (uint64_t seed = 1; seed <= SMITES_WEIGHED; ++seed) {
        kit::Random::seed(seed);
        gnoll.fullHeal();
        ASSERT_TRUE(skill::Spell::list.at(SMITE).castSpell(rival, battle(), &gnoll));
        taken += 1 - gnoll.hp() / gnoll.max_hp();
    }
    EXPECT_LT(taken / SMITES_WEIGHED, SMITE_SHARE_AT_MOST);
}

// A Neutral newcomer's Green Ooze, converted on the way to Amber Isle, fell to a single
// Smite of the Good rival's three times in five: the team lost a fighter before a person
// could answer, and an Ember Newt's team that brought one won the island at its low level
// three times in ten. At the point's announced low level it lives through a Smite more
// often than not.
TEST_F(StoryFightOdds, ANeutralNewcomersGreenOozeLivesThroughASmiteMoreOftenThanNot) {
    startAmberIsleWithANeutral(GREEN_OOZE);
    ASSERT_TRUE(Main::isBattle());
    Deity& rival = *battle().enemy;
    Follower& ooze = *Main::player_team.front();
    uint64_t felled = 0;
    for (uint64_t seed = 1; seed <= SMITES_WEIGHED; ++seed) {
        kit::Random::seed(seed);
        ooze.fullHeal();
        ASSERT_TRUE(skill::Spell::list.at(SMITE).castSpell(rival, battle(), &ooze));
        felled += ooze.hp() == 0;
    }
    EXPECT_LE(felled, OOZES_FELLED_AT_MOST);
}

// A Neutral newcomer who chose the Ember Newt or the Gnoll Scrapper won Amber Isle about one
// time in ten at the island's low level, played at a person's pace, where the Swamp Shaman
// won four in ten: the Good rival's Smites took the first follower in two or three, and
// its blows barely marked the rival's front. As a new game gives them, at the point's
// announced low level, each lives through a Smite with most of its health and takes a
// fair share of the Militia Guard's with its first skill.
TEST_F(StoryFightOdds, ANeutralNewcomersFirstFollowerStandsAndStrikesOnAmberIsle) {
    struct FirstFollower {
        const char* name;
        int kind;
        double smiteShareAtMost;  // of its health, on the average
        double blowShareAtLeast;  // of the rival's front's health, on the average
    };
    const FirstFollower firsts[] = {{"Ember Newt", EMBER_NEWT, NEWT_SMITE_SHARE_AT_MOST, NEWT_BLOW_SHARE_AT_LEAST},
                                    {"Gnoll Scrapper", GNOLL_SCRAPPER, GNOLL_SMITE_SHARE_AT_MOST, GNOLL_BLOW_SHARE_AT_LEAST}};
    for (const FirstFollower& first : firsts) {
        SCOPED_TRACE(first.name);
        startAmberIsleWithANeutral(first.kind);
        ASSERT_TRUE(Main::isBattle());
        Deity& rival = *battle().enemy;
        Follower& ours = *battle().team1.front();
        Follower& front = *battle().team2.front();
        ASSERT_EQ(front.type->id, MILITIA_GUARD) << "the Good rival's front";
        const skill::Skill& blow = firstSkill(ours);
        double taken = 0, dealt = 0;
        for (uint64_t seed = 1; seed <= SMITES_WEIGHED; ++seed) {
            kit::Random::seed(seed);
            ours.fullHeal();
            front.fullHeal();
            ASSERT_TRUE(skill::Spell::list.at(SMITE).castSpell(rival, battle(), &ours));
            taken += 1 - ours.hp() / ours.max_hp();
            blow.useSkill(battle(), battle().team1, 0, &front);
            dealt += 1 - front.hp() / front.max_hp();
        }
        EXPECT_LT(taken / SMITES_WEIGHED, first.smiteShareAtMost);
        EXPECT_GT(dealt / SMITES_WEIGHED, first.blowShareAtLeast);
    }
}

// With the Neutral rival's pool paying for two Shadow Chains in place of four, an Evil
// newcomer walked over Amber Isle (97 of 100 at the island's middle level): the rival's
// Shore Turtle, second in its line, snapped "like a trap" no harder than a hare and its
// barnacled shell turned no more than a crab's. Its bite takes a fair share of an Evil
// first follower's health, and that follower's first skill a small share of the turtle's.
TEST_F(StoryFightOdds, TheNeutralRivalsShoreTurtleBitesAnEvilNewcomerHardAndWearsItsShell) {
    newGame(EVIL_PLAYER);
    Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(TUSKED_RAIDER), ANNOUNCED_LOW)};
    MapConfrontation::amber_isle_fight([] {});
    ASSERT_TRUE(Main::isBattle());
    FollowerList& rivals = battle().team2;
    const auto turtle = firstOfKind(rivals, SHORE_TURTLE);
    ASSERT_NE(turtle, rivals.end()) << "the Neutral rival brings a Shore Turtle";
    const int place = static_cast<int>(turtle - rivals.begin());
    const skill::Skill& bite = firstSkill(**turtle);
    Follower& raider = *battle().team1.front();
    const skill::Skill& blow = firstSkill(raider);
    double dealt = 0, taken = 0;
    for (uint64_t seed = 1; seed <= SMITES_WEIGHED; ++seed) {
        kit::Random::seed(seed);
        raider.fullHeal();
        (*turtle)->fullHeal();
        bite.useSkill(battle(), rivals, place, &raider);
        dealt += 1 - raider.hp() / raider.max_hp();
        blow.useSkill(battle(), battle().team1, 0, turtle->get());
        taken += 1 - (*turtle)->hp() / (*turtle)->max_hp();
    }
    EXPECT_GT(dealt / SMITES_WEIGHED, TURTLE_BITE_SHARE_AT_LEAST);
    EXPECT_LT(taken / SMITES_WEIGHED, TURTLE_TAKES_AT_MOST);
}

// "Pelts intruders with hard acorns", yet an Acorn Squirrel only bit: behind a Neutral
// newcomer's first follower on Amber Isle it stood idle ("cannot attack as it is out of
// range") while the Good rival's Smites took the front. As a new game's walk converts it,
// at the point's announced low level, it strikes the front foe from the second place.
TEST_F(StoryFightOdds, AnAcornSquirrelPeltsTheFrontFromTheSecondPlace) {
    newGame(NEUTRAL_PLAYER);
    Main::player->level = std::max(Main::player->level, ANNOUNCED_LOW);  // so that both fight
    for (uint64_t seed = 1; seed <= ARCHER_SEEDS; ++seed) {
        SCOPED_TRACE(seed);
        const auto squirrel = std::make_shared<Follower>(Main::player, FollowerType::list.at(ACORN_SQUIRREL), ANNOUNCED_LOW);
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(GNOLL_SCRAPPER), ANNOUNCED_LOW), squirrel};
        kit::Random::seed(seed);
        MapConfrontation::amber_isle_fight([] {});
        ASSERT_TRUE(Main::isBattle());
        EXPECT_TRUE(usesFrom(squirrel, "", SQUIRRELS_PLACE, ARCHER_TICKS)) << "the squirrel strikes while it stands second";
    }
}

// Before a person's first action (a drag lands two or three seconds in) the deity's opening
// cast and its side's first strikes had felled two or three followers of a Good team, and
// of a Neutral one at Tak's Pass: the Shadow Chain, a Dark spell, struck Normal and Holy
// kinds twice as hard as others and a Glade Archer four times, and nothing a person does
// comes in time to answer it. Vysara's Hellfire burnt a Scarecrow, then Plant and Dark,
// four times over, and a Thorn Sprite beside it. The teams are the worst of those the whole
// road brought at the announced low level.
TEST_F(StoryFightOdds, AnOpeningCastFellsAtMostOneFollowerBeforeAPersonCanAct) {
    const std::vector<Opening> openings = {
        {"Good at Amber Isle, Glade Archer",
         GOOD_PLAYER,
         &MapConfrontation::amber_isle_fight,
         {{GREY_WOLF, 4}, {MILITIA_GUARD, 5}, {GLADE_ARCHER, 5}, {WOODS_POACHER, 5}}},
        {"Good at Amber Isle, Frost Acolyte",
         GOOD_PLAYER,
         &MapConfrontation::amber_isle_fight,
         {{MILITIA_GUARD, 5}, {WOODS_POACHER, 4}, {FROST_ACOLYTE, 4}, {FARMHAND, 5}}},
        {"Good at Tak's Pass, Glade Archer",
         GOOD_PLAYER,
         &MapConfrontation::tak_fight,
         {{GREY_WOLF, 7}, {MILITIA_GUARD, 8}, {GLADE_ARCHER, 8}, {WOODS_POACHER, 8}, {REEF_MERFOLK, 7}, {SCARECROW, 8}}},
        {"Good at Tak's Pass, Frost Acolyte",
         GOOD_PLAYER,
         &MapConfrontation::tak_fight,
         {{VILLAGE_NURSE, 8}, {FARMHAND, 9}, {WOODS_POACHER, 9}, {REEF_MERFOLK, 8}, {SCARECROW, 7}, {FROST_ACOLYTE, 8}}},
        {"Neutral at Tak's Pass, Ember Newt",
         NEUTRAL_PLAYER,
         &MapConfrontation::tak_fight,
         {{FROST_OGRE, 7}, {SHORE_TURTLE, 7}, {EMBER_NEWT, 7}, {WOODS_POACHER, 9}, {TIDE_SINGER, 7}, {THORN_SPRITE, 7}}},
        {"Neutral at Vysara's, Ember Newt",
         NEUTRAL_PLAYER,
         &MapConfrontation::vysara_fight,
         {{IRON_BRUTE, 17}, {FROST_OGRE, 17}, {EMBER_NEWT, 18}, {THORN_SPRITE, 15}, {SHORE_TURTLE, 18}, {SCARECROW, 18}}},
    };
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.name);
        newGame(o.alignment);
        size_t most = 0;
        for (uint64_t seed = 1; seed <= OPENINGS_ROLLED; ++seed) {
            Main::player_team.clear();
            for (auto [kind, shown] : o.team) {
                Main::player->level = std::max(Main::player->level, shown - 1);  // so that every follower fights
                Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), shown - 1));
            }
            const FollowerList team = Main::player_team;
            kit::Random::seed(seed);
            o.fight([] {});
            ASSERT_TRUE(Main::isBattle());
            for (int t = 0; t < OPENING_TICKS && battle().result == Battle::IN_PROGRESS; ++t) battle().handleFrame();
            most = std::max(most, static_cast<size_t>(std::count_if(team.begin(), team.end(), [](const auto& f) { return f->hp() <= 0; })));
        }
        EXPECT_LE(most, 1u);
    }
}

// "Never misses a deer at fifty paces", yet a Glade Archer with no bow of its own reached
// no farther than the second place of its line: its window showed a range of 2, and the
// island's converts lined up before it left it idle until one of them fell. As a new
// game gives it, its window shows a ranged weapon that reaches the front foe from the
// third place, and no melee weapon; and there it shoots.
TEST_F(StoryFightOdds, ANewGladeArcherReachesTheFrontFromTheThirdPlace) {
    Main::instance->initPlayer("Orla", 0, GOOD_PLAYER, GLADE_ARCHER);
    shell.pastMosaic();
    const auto archer = Main::player_team.front();
    Main::openMenuLater(std::make_shared<ui::FollowerInfo>(archer));
    step(WINDOW_FRAMES);
    auto* info = top<ui::FollowerInfo>();
    ASSERT_NE(info, nullptr);
    std::vector<std::string> texts;
    for (const auto& t : layout_check::texts(*Main::instance->inner))
        if (t.window == info) texts.push_back(t.text);
    auto shown = [&](const std::string& line) { return std::find(texts.begin(), texts.end(), line) != texts.end(); };
    EXPECT_TRUE(shown(archer->getEquip(2)->name)) << "its ranged row";
    EXPECT_TRUE(shown("This follower cannot") && shown("equip melee weapons.")) << "its melee row";
    const std::string rangeLine = "Current Range: ";
    int range = -1;
    for (const auto& line : texts)
        if (line.rfind(rangeLine, 0) == 0) range = std::stoi(line.substr(rangeLine.size()));
    EXPECT_GT(range, static_cast<int>(ARCHERS_PLACE)) << "the range its window shows";
    info->beginClose();
    step(WINDOW_FRAMES);

    for (uint64_t seed = 1; seed <= ARCHER_SEEDS; ++seed) {
        SCOPED_TRACE(seed);
        archer->fullHeal();
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(MILITIA_GUARD), ANNOUNCED_LOW),
                             std::make_shared<Follower>(Main::player, FollowerType::list.at(SCARECROW), ANNOUNCED_LOW),
                             archer};
        kit::Random::seed(seed);
        MapConfrontation::amber_isle_fight([] {});
        ASSERT_TRUE(Main::isBattle());
        EXPECT_TRUE(usesFrom(archer, "Shoot", ARCHERS_PLACE, ARCHER_TICKS)) << "the archer shoots while it stands third";
    }
}

// Walking Oak drained and hardened, Oak Druid mended, sang and regenerated: at Ell's levels
// they outlasted a strong team to the tick limit. Their skills in the fight as the game
// builds it: neither may both harden or regenerate and heal itself or its team.
TEST_F(StoryFightOdds, EllsWoodCannotBothHardenAndHealItself) {
    startEllFight();
    ASSERT_TRUE(Main::isBattle());
    const std::set<std::string> hardening = {"Harden", "Regenerate"};
    const std::set<std::string> healing = {"Draining Vines", "Mend", "Healing Hymn"};
    int checked = 0;
    for (const auto& f : battle().team2) {
        if (f->type->name != "Walking Oak" && f->type->name != "Oak Druid") continue;
        ++checked;
        bool hardens = false, heals = false;
        for (const std::string& name : skillNames(*f)) {
            hardens = hardens || hardening.count(name);
            heals = heals || healing.count(name);
        }
        EXPECT_FALSE(hardens && heals) << f->type->name << " at LVL " << f->level + 1;
    }
    EXPECT_EQ(checked, 2) << "Ell fields one Walking Oak and one Oak Druid";
}

// With no way at all to mend itself Ell's wood fell to every Good newcomer, whose Holy
// Storm stuns it while the team cuts it down: the oak regrows its bark in place of
// draining the team.
TEST_F(StoryFightOdds, EllsWalkingOakRegrowsItsBark) {
    startEllFight();
    ASSERT_TRUE(Main::isBattle());
    int oaks = 0;
    for (const auto& f : battle().team2) {
        if (f->type->name != "Walking Oak") continue;
        ++oaks;
        EXPECT_TRUE(skillNames(*f).count("Regenerate")) << "at LVL " << f->level + 1;
    }
    EXPECT_EQ(oaks, 1);
}

// A Frost Acolyte pays its skills from its deity's followers' pool, and its Frost Lance was
// its only strike: once the pool was spent it stood idle ("cannot attack as you do not have
// enough mana for it"), at Amber Isle after four lances, and at Ell's fight a team left with
// it drew at the tick limit in 69 of 100 fights. Its lance costs the pool nothing.
TEST_F(StoryFightOdds, AFrostAcolyteStrikesOnOnceItsDeitysFollowersPoolIsSpent) {
    startAmberIsleWithAFrostAcolyte();
    ASSERT_TRUE(Main::isBattle());
    Main::player->mp_follower = 0;
    kit::Random::seed(1);
    EXPECT_FALSE(castsOf("Frost Acolyte", "Frost Lance", FROST_LANCE_WITHIN).empty());
}

// Aia's Moss Giant shook the ground under the whole team every ten turns, and with her Holy
// Storm the stuns stacked until a person's team, acting at a person's pace, seldom struck at
// all: on seven of eighteen roads a person won her duel fewer than one time in two. Her
// followers strike one foe or a few; none stuns every foe at once.
TEST_F(StoryFightOdds, NoFollowerOfAiasStunsTheWholeTeam) {
    newGame(GOOD_PLAYER);
    Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(FIRST_KIND), 3)};
    MapConfrontation::aia_fight([] {});
    ASSERT_TRUE(Main::isBattle());
    const std::set<std::string> stunEveryFoe = {"Earthquake", "Blinding Flash"};
    ASSERT_FALSE(battle().team2.empty());
    for (const auto& f : battle().team2)
        for (const std::string& name : skillNames(*f))
            EXPECT_FALSE(stunEveryFoe.count(name)) << f->type->name << " knows " << name;
}

// On Amber Isle the rival's opening Shadow Chains took a newcomer's island team before a
// person could answer: a Good team at the island's low level fell to the Evil rival's two
// on four roads of six, and an Evil team to the Neutral rival's three or four in the
// fight's first turns (from two roads' saves a person won 2 and 1 of 40). The Evil
// rival's pool pays for one, the Neutral rival's for two.
TEST_F(StoryFightOdds, ARivalsPoolOnAmberIslePaysForFewShadowChains) {
    struct Rival {
        const char* name;
        int player;
        int chainsAtMost;
    };
    const Rival rivals[] = {{"the Evil rival of a Good newcomer", GOOD_PLAYER, 1},
                            {"the Neutral rival of an Evil newcomer", EVIL_PLAYER, 2}};
    for (const Rival& r : rivals) {
        SCOPED_TRACE(r.name);
        newGame(r.player);
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(FIRST_KIND), ANNOUNCED_LOW)};
        MapConfrontation::amber_isle_fight([] {});
        ASSERT_TRUE(Main::isBattle());
        const Deity& rival = *battle().enemy;
        ASSERT_GT(rival.spell_lvls.at(SHADOW_CHAIN), 0) << "the rival casts Shadow Chain";
        EXPECT_LE(rival.max_deity / skill::Spell::list.at(SHADOW_CHAIN).mana, r.chainsAtMost);
    }
}

// With the Shadow Chain dearer a Neutral newcomer's deity answers the Good rival with one
// chain in place of two, and the rival's Smites, five turns apart, took its team before the
// line could strike back: from two roads' saves a person won 3 and 11 of 40. Seven turns
// apart they leave the team time to answer.
TEST_F(StoryFightOdds, TheGoodRivalsSmitesComeSevenTurnsApart) {
    beginAmberIsleWithASturdyNeutralTeam();
    ASSERT_TRUE(Main::isBattle());
    const auto smites = castsOf(battle().enemy->name, "Smite", Battle::MAX_CT);
    ASSERT_GE(smites.size(), 2u);
    for (size_t i = 1; i < smites.size(); ++i) EXPECT_GE(smites[i] - smites[i - 1], SMITES_APART_AT_LEAST) << "Smite " << i + 1;
}

// Aia's followers, three turns of level below a road's team at the woods, outfought it on a
// third of the roads: her Elkhorn Rider, Forest Wisp and Elder Dryad struck and her Moss
// Giant lasted as the tournament's do. Her team as her duel builds it, summed.
TEST_F(StoryFightOdds, AiasFollowersStrikeAndLastAsTheirWoodsKin) {
    newGame(GOOD_PLAYER);
    Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(FIRST_KIND), 3)};
    MapConfrontation::aia_fight([] {});
    ASSERT_TRUE(Main::isBattle());
    double skill = 0, health = 0;
    for (const auto& f : battle().team2) {
        skill += f->skl();
        health += f->max_hp();
    }
    EXPECT_LE(skill, AIAS_SKILL_AT_MOST);
    EXPECT_LE(health, AIAS_HEALTH_AT_MOST);
}

// With Aia's followers down to her Moss Giant, a Good newcomer's last two often stood
// stunned by its stomps and blows turn after turn, while both sides' wounds closed a little
// each tick: on two roads a person's duel drew at the tick limit four to ten times in 40.
// A stomp of her Moss Giant holds a Sky Squire of the road's level still a little less long.
TEST_F(StoryFightOdds, AiasMossGiantStunsLessLongThanItDid) {
    startAiasDuelWith(SKY_SQUIRE);
    ASSERT_TRUE(Main::isBattle());
    FollowerList& aias = battle().team2;
    const auto giant = firstOfKind(aias, MOSS_GIANT);
    ASSERT_NE(giant, aias.end()) << "Aia brings a Moss Giant";
    const skill::Skill& stomp = firstSkill(**giant);
    Follower& squire = *battle().team1.front();
    double held = 0;
    for (uint64_t seed = 1; seed <= SMITES_WEIGHED; ++seed) {
        kit::Random::seed(seed);
        squire.fullHeal();
        squire.stunned = 0;
        stomp.useSkill(battle(), aias, static_cast<int>(giant - aias.begin()), &squire);
        held += squire.stunned;
    }
    EXPECT_LT(held / SMITES_WEIGHED, GIANTS_STOMP_HOLDS_AT_MOST);
}

// A Good road's last three at Aia's, a Cave Troll in front with two reach-1 fighters
// behind it, drew at the tick limit 16 times in 200 against her Elder Dryad: the Troll's
// blows took off little more than the Dryad's wounds close in a Good follower's healing
// between two of them. Its blow outpaces her healing by a margin.
TEST_F(StoryFightOdds, AiasElderDryadHealsSlowerThanAFrontFighterWoundsIt) {
    startAiasDuelWith(CAVE_TROLL);
    ASSERT_TRUE(Main::isBattle());
    FollowerList& aias = battle().team2;
    const auto dryad = firstOfKind(aias, ELDER_DRYAD);
    ASSERT_NE(dryad, aias.end()) << "Aia brings an Elder Dryad";
    Follower& troll = *battle().team1.front();
    const skill::Skill& blow = firstSkill(troll);
    double taken = 0;
    for (uint64_t seed = 1; seed <= SMITES_WEIGHED; ++seed) {
        kit::Random::seed(seed);
        (*dryad)->fullHeal();
        blow.useSkill(battle(), battle().team1, 0, dryad->get());
        taken += (*dryad)->max_hp() - (*dryad)->hp();
    }
    const double healedBetweenBlows = Battle::REGEN_P * (*dryad)->max_hp() * blow.getRecharge(troll);
    EXPECT_GT(taken / SMITES_WEIGHED, DRYAD_WOUNDS_OUTPACE * healedBetweenBlows);
}

// The sums and odds above leave room for one follower's value to slip back while another
// makes up for it. Each value the story fights were mended with stays on the side it was
// moved to, and each skill or type put in place stays.
TEST_F(StoryFightOdds, EachValueChangedForTheStoryFightsStaysWhereItWasMoved) {
    struct Moved {
        const char* what;
        double value, was, now;
    };
    auto kind = [](const char* name) -> const FollowerType& { return kindNamed(name); };
    auto spell = [](const char* name) -> const skill::Spell& { return named(skill::Spell::list, name); };
    const Moved numbers[] = {
        {"Frost Acolyte's defence", double(kind("Frost Acolyte").def), 8, 10},
        {"Tusked Raider's health", double(kind("Tusked Raider").hp), 13, 11},
        {"Grotto Bandit's health", double(kind("Grotto Bandit").hp), 9, 11},
        {"Ember Newt's health", double(kind("Ember Newt").hp), 11, 14},
        {"Ember Newt's skill", double(kind("Ember Newt").skl), 9, 11},
        {"Ember Newt's defence", double(kind("Ember Newt").def), 9, 11},
        {"Gnoll Scrapper's health", double(kind("Gnoll Scrapper").hp), 12, 14},
        {"Gnoll Scrapper's skill", double(kind("Gnoll Scrapper").skl), 9, 11},
        {"Gnoll Scrapper's defence", double(kind("Gnoll Scrapper").def), 8, 12},
        {"Militia Guard's defence", double(kind("Militia Guard").def), 8, 5},
        {"Acorn Squirrel's defence", double(kind("Acorn Squirrel").def), 5, 7},
        {"Woods Poacher's defence", double(kind("Woods Poacher").def), 6, 8},
        {"Thorn Sprite's defence", double(kind("Thorn Sprite").def), 6, 8},
        {"Green Ooze's health", double(kind("Green Ooze").hp), 11, 12},
        {"Shore Turtle's skill", double(kind("Shore Turtle").skl), 7, 9},
        {"Shore Turtle's defence", double(kind("Shore Turtle").def), 10, 12},
        {"Walking Oak's health", double(kind("Walking Oak").hp), 17, 14},
        {"Elkhorn Rider's health", double(kind("Elkhorn Rider").hp), 19, 17},
        {"Elkhorn Rider's skill", double(kind("Elkhorn Rider").skl), 15, 13},
        {"Moss Giant's health", double(kind("Moss Giant").hp), 23, 19},
        {"Moss Giant's skill", double(kind("Moss Giant").skl), 14, 12},
        {"Forest Wisp's skill", double(kind("Forest Wisp").skl), 16, 13},
        {"Elder Dryad's skill", double(kind("Elder Dryad").skl), 16, 13},
        {"Elder Dryad's defence", double(kind("Elder Dryad").def), 13, 11},
        {"Frost Lance's mana", double(named(skill::Skill::list, "Frost Lance").mana), 3, 0},
        {"Smite's wait", double(spell("Smite").recharge), 3, 7},
        {"Shadow Chain's mana", double(spell("Shadow Chain").mana), 3, 6},
        {"Hellfire's mana", double(spell("Hellfire").mana), 6, 5},
        {"Thrown Stones' reach", double(named(Equipment::list, "Thrown Stones").range), 2, 3},
    };
    for (const Moved& m : numbers) {
        if (m.now > m.was)
            EXPECT_GE(m.value, m.now) << m.what << " was raised from " << m.was;
        else
            EXPECT_LE(m.value, m.now) << m.what << " was lowered from " << m.was;
    }

    struct Placed {
        const char* what;
        std::string value, now;
    };
    auto skillOf = [&](const char* name, size_t slot) {
        return skill::Skill::list.at(static_cast<size_t>(kind(name).skills.at(slot))).name;
    };
    const Placed names[] = {
        {"Acorn Squirrel's first skill", skillOf("Acorn Squirrel", 0), "Rock Throw"},
        {"Acorn Squirrel's third skill", skillOf("Acorn Squirrel", 2), "Bite"},
        {"Scarecrow's second type", EType::name(kind("Scarecrow").types.at(1)), ""},
        {"Oak Druid's third skill", skillOf("Oak Druid", 2), "Holy Smite"},
        {"Oak Druid's fourth skill", skillOf("Oak Druid", 3), "Spore Cloud"},
        {"Walking Oak's second skill", skillOf("Walking Oak", 1), "Crushing Blow"},
        {"Walking Oak's third skill", skillOf("Walking Oak", 2), "Tackle"},
        {"Walking Oak's fourth skill", skillOf("Walking Oak", 3), "Regenerate"},
        {"Rat Knight's third skill", skillOf("Rat Knight", 2), "Charge"},
        {"Mud Golem's third skill", skillOf("Mud Golem", 2), "Stomp"},
        {"Moss Giant's third skill", skillOf("Moss Giant", 2), "Tackle"},
        {"Moss Giant's fourth skill", skillOf("Moss Giant", 3), "Boulder Toss"},
        {"Shadow Chain's type", EType::name(spell("Shadow Chain").type), "Undead"},
    };
    for (const Placed& p : names) EXPECT_EQ(p.value, p.now) << p.what;
}

// Lindi's Blood Gnat stands second in her line, where its Bite reaches nobody: with nothing
// else to weigh it called its kin again and again while the call still ran ("Two Blood Gnats
// have answered the call!" over thirty times in one fight), each call added to the one
// running, and the gnat acted three times a tick for the rest of the fight. It calls again
// only as its call runs out.
TEST_F(StoryFightOdds, LindisBloodGnatCallsItsKinAgainOnlyAsTheCallRunsOut) {
    newGame(NEUTRAL_PLAYER);
    Main::player->level = std::max(Main::player->level, AT_LINDI);  // so that the team fights
    Main::player_team.clear();
    for (size_t i = 0; i < LINDIS_TEAM_SHELLS; ++i)
        Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list.at(SHORE_TURTLE), AT_LINDI));
    kit::Random::seed(1);
    MapConfrontation::lindi_fight([] {});
    ASSERT_TRUE(Main::isBattle());
    const auto found = firstOfKind(battle().team2, BLOOD_GNAT);
    ASSERT_NE(found, battle().team2.end()) << "Lindi brings a Blood Gnat";
    const auto gnat = *found;
    int calls = 0;
    for (int before = gnat->swarm; battle().result == Battle::IN_PROGRESS && gnat->hp() > 0; before = gnat->swarm) {
        battle().handleFrame();
        if (gnat->swarm <= before) continue;  // no call this tick, only the countdown
        ++calls;
        EXPECT_LE(before, LAST_TICK_OF_A_CALL) << "called again at tick " << battle().ct << " with " << before << " ticks to run";
    }
    EXPECT_GT(calls, 1) << "the gnat calls its kin while it reaches nobody";
}

// Boudri's Stone Sentinel shook the ground under the whole team, and with Boudri's storms
// the stuns stacked: the tournament's first round, won, left a team three followers short
// and its deity's pool spent, and a person lost the second round after it where either
// round alone was won (Neutral roads: 1 and 7 of 20 both rounds in a row). Neither round's
// side holds a follower that stuns every foe at once.
TEST_F(StoryFightOdds, NoFollowerOfTheTournamentsStunsTheWholeTeam) {
    struct Round {
        const char* name;
        int player;
        void (*fight)(MapConfrontation::Continuation);
    };
    const Round rounds[] = {{"Boudri's round", GOOD_PLAYER, &MapConfrontation::boudri_fight},
                            {"the Evil rival's", GOOD_PLAYER, &MapConfrontation::rival_fight},
                            {"the Good rival's", NEUTRAL_PLAYER, &MapConfrontation::rival_fight},
                            {"the Neutral rival's", EVIL_PLAYER, &MapConfrontation::rival_fight}};
    const std::set<std::string> stunEveryFoe = {"Earthquake", "Blinding Flash"};
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.name);
        newGame(r.player);
        Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list.at(FIRST_KIND), 3)};
        r.fight([] {});
        ASSERT_TRUE(Main::isBattle());
        ASSERT_FALSE(battle().team2.empty());
        for (const auto& f : battle().team2)
            for (const std::string& name : skillNames(*f))
                EXPECT_FALSE(stunEveryFoe.count(name)) << f->type->name << " knows " << name;
    }
}

} // namespace
