#pragma once
// A new game walked as a newcomer plays it, headless, through the game's own screens and
// rules: the new game as the title makes it, the island's places entered from the world
// map, the party stepped cell by cell (an arrow key at a time) to the nearest chest it
// can reach (after the first battle, which is the nearest group's; a unique chest, which
// may be trapped, once the team is whole), else to the nearest group or loose reward,
// each battle fought on the battle screen as StoryBattle.h plays it (Convert while the
// team is short, the hotbar's Apples, attack spells, the mana slider), or as a person's
// hands do (PersonsHands.h), and settled by the game (experience, levels, converts at
// their foe's level, chests' rewards), every window that opens closed with Escape.
//
// Where the bench stands in for the player's hands, it calls what the game's own menus
// call: it buys spells as the spell tree does (SpellSelect::learn, in the plan's order),
// puts converts from the reserves into the team and their short reaches in front (the
// followers window), hands each weapon its chests gave, strongest first, to the first
// follower that can wield it and holds a weaker one (the weapons window), leaves a place
// through the pause menu's "Leave Area" (which heals everyone and refills the deity's
// mana) when a follower is down or below half its
// hit points or the deity below half its mana, and after a lost battle returns to the
// last autosave as the game-over screen does, steering clear of the group or chest that
// beat it from then on and trying another place first. The places of the island are visited in turn, from one
// the seed picks, a visit lasting until the team needs healing or the place holds
// nothing more it can reach; a walk kept to one place (stayIn) visits that one alone.
// A place whose last battle gave each follower a point of experience or less (or was
// lost) is left, and passed over, for another open place not known to pay so little
// (PlacesPaid.h). A follower fallen at the end of each of its last battles won, gaining
// nothing, is set aside among the reserves and another foe converted in its place
// (FallenEachBattle.h). With a person's hands, a place's own battle that goes nowhere is run
// from (GoingNowhere.h), and its group steered clear of as one that beat the team.
//
// Levels: every level this walk takes or reports is the level the game shows (stored + 1).
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FallenEachBattle.h"
#include "Newcomer.h"
#include "PersonsHands.h"
#include "PlacesPaid.h"
#include "StoryBattle.h"
#include "WindowDismisser.h"
#include "battle/Battle.h"
#include "controller/GameOver.h"
#include "harness/LastSeen.h"
#include "kit/ByteArray.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Tile.h"

namespace newcomer_walk {

constexpr size_t TEAM = 4;                 // the island's story fight takes four
constexpr double HURT = 0.5;               // below this share of its hit points a follower needs healing
constexpr long FRAME_LIMIT = 3000000;      // far beyond any walk of the island
constexpr int DISMISS_EVERY = 6;           // frames between two presses of Escape
constexpr int STUCK_WINDOW = 24 * 60;      // a window Escape has not closed in a minute is closed
constexpr int OTHER_BAND = -1;             // a battle whose group is none of the bands (a quest's)
constexpr int GROUPS_PER_BAND = 5;
constexpr size_t STARTERS = 3;             // the first followers a new game offers
constexpr int ON_SCREEN_X = 5, ON_SCREEN_Y = 3;  // cells from the leader the area view shows

// One battle of the walk.
struct Fought {
    int place;         // the world-map point whose area it was fought in, -1 for none
    int band;          // the band of the group fought, OTHER_BAND for none
    bool won;
    int share;         // the experience each living follower gained (-1 when none lived)
    size_t teamSize;   // followers in the battle
    long frames;       // the game frames it lasted
};

// The first step (dx, dy) on the shortest way from (sx, sy) to the nearest cell for which
// target(x, y) holds, over the cells that block nothing, and that cell; none when no
// such cell can be reached. The last step bumps into the target (or steps onto it).
// Cells for which avoid(x, y) holds are not walked through.
template <class Target, class Avoid>
std::optional<std::array<int, 4>> firstStep(const world::Area& area, int sx, int sy, Target target, Avoid avoid) {
    const int w = area.getTileWidth(), h = area.getTileHeight();
    std::vector<int> from(static_cast<size_t>(w) * h, -1);
    auto index = [w](int x, int y) { return y * w + x; };
    std::deque<int> open{index(sx, sy)};
    from[static_cast<size_t>(index(sx, sy))] = index(sx, sy);
    constexpr std::array<std::array<int, 2>, 4> STEPS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    while (!open.empty()) {
        int c = open.front();
        open.pop_front();
        for (auto [dx, dy] : STEPS) {
            int x = c % w + dx, y = c / w + dy;
            if (!area.contains(x, y) || from[static_cast<size_t>(index(x, y))] >= 0) continue;
            from[static_cast<size_t>(index(x, y))] = c;
            if (target(x, y)) {
                int first = index(x, y);
                while (from[static_cast<size_t>(first)] != index(sx, sy)) first = from[static_cast<size_t>(first)];
                return std::array<int, 4>{first % w - sx, first / w - sy, x, y};
            }
            if (!world::Tile::isBlocking(area.getTile(x, y), area) && !avoid(x, y)) open.push_back(index(x, y));
        }
    }
    return std::nullopt;
}

template <class Target>
std::optional<std::array<int, 4>> firstStep(const world::Area& area, int sx, int sy, Target target) {
    return firstStep(area, sx, sy, target, [](int, int) { return false; });
}

// An arrow key pressed for one frame: the party steps one cell, or bumps into what stands
// there.
void pressArrow(FrameHarness& harness, int dx, int dy);

// One step toward (and at last into) the nearest cell the target names; false when none
// is in reach.
template <class Target>
bool walkInto(FrameHarness& harness, const world::Area& area, int x, int y, Target target) {
    auto way = firstStep(area, x, y, target);
    if (!way) return false;
    pressArrow(harness, (*way)[0], (*way)[1]);
    return true;
}

class NewcomerWalk {
public:
    NewcomerWalk(FrameHarness& harness, const newcomer::Plan& plan, int starter, size_t seed)
        : harness_(harness), plan_(plan), starter_(starter), seed_(seed) {}

    // Keeps the walk to the place of that name, as a newcomer who trains in one place
    // does; called before start.
    void stayIn(std::string place);

    // Fights the walk's battles with a person's hands (PersonsHands.h) in place of the
    // quick ones of StoryBattle.h, from the hotbar alone, converting foes while fewer than
    // `wanted` followers are owned; called before start.
    void withPersonsHands(size_t wanted = TEAM);

    // The new game as the title makes it, on the world map; false if the map never came.
    bool start();

    // Takes up the game on show (begun or loaded elsewhere) on its world map: the places
    // the map shows now; false when it shows none.
    bool resume();

    // The followers the walk keeps in the team (four by default, as the island's story
    // fight takes); called before the walk plays on.
    void teamOf(size_t size) { team_ = size; }
    // Keeps out of the team every follower above the deity's level, as a player does once
    // a battle has said such a follower "won't fight because it's a higher level than
    // you", and trains on while the first follower, or one stronger than a member who
    // fights, waits so, until the deity has caught up with it (the team, not it, earning
    // the battles' experience); off by default.
    void keepWithinDeity(bool on) { withinDeity_ = on; }
    // Converts foes stronger than the team's weakest too, while the reserves are few,
    // and lets a reserve take a place where it is worth more (swapInStronger);
    // called before start.
    void strongerFollowers(bool on) { stronger_ = on; }
    bool strongerFollowers() const { return stronger_; }
    // Walks by what the screen has shown (the cells the mini-map shows explored): the
    // nearest target seen, over cells seen, else on toward the nearest cell not yet seen,
    // as a person who does not know the place looks for its groups and chests; off by
    // default (the walk then knows the whole place, as a player who has walked it does).
    void bySight(bool on) { sight_ = on; }

    // What the walk has spent so far: game frames in battle, the cells it stepped, and
    // (walking by sight) the targets it saw on the screen that a click's short search (33
    // steps within 10 cells, the party's walk by click) could not reach from where the party
    // stood: a person's click on one took the party nowhere unless the game walks the whole
    // way.
    struct Spent {
        long battleFrames = 0;
        long cells = 0;
        long farTargets = 0;
    };
    const Spent& spent() const { return spent_; }
    // The first moment the team (as many as it keeps) and the deity all stood at a level:
    // the battles won and lost before it, and what had been spent by then.
    struct Reached {
        int level;
        int won, lost;
        int ct;  // the game's frame counter then
        Spent spent;
    };
    // The levels whose first moment is kept; called before the walk plays on.
    void watchLevels(std::vector<int> levels) { watched_ = std::move(levels); }
    const std::vector<Reached>& reachedLevels() const { return reached_; }

    // The followers a battle's Convert aims for: the team's size, and with
    // keepWithinDeity as many more as the followers owned above the deity's level; and
    // as many more as those set aside for falling in every battle.
    size_t wanted() const;

    // Converts wait among the reserves until the team has room; the team stands in the
    // line a player gives it (newcomer::lineUp), which new skills may change. With
    // keepWithinDeity, a follower above the deity's level waits among the reserves; one
    // set aside for falling in every battle waits there too, unless the team is short.
    void fillTeam() const;

    // A reserve takes a team member's place while the team, lined up, is worth more so
    // (ReachWorth.h: the strength the followers window shows, counted in full only where
    // a follower's reach lets it hit from its place), the swap worth most first; the
    // first follower stays. So a player told in battle that followers at the back
    // "cannot attack as it is out of range" trains ones that strike from there. A fallen
    // reserve stays out: once a lost battle has brought the reserves forward, the fallen
    // team is not lined up again until it is healed.
    template <class Fights>
    void swapInStronger(std::vector<FollowerPtr>& team, std::vector<FollowerPtr>& reserves, Fights fights) const;

    // Plays on until the team of four first stands at the shown level, and back on the
    // world map with everyone healed and every spell point spent; false when the island
    // holds nothing more the walk can reach, or the walk got stuck.
    bool until(int level);

    const std::vector<Fought>& battles() const { return battles_; }
    int won() const;
    // The first battle's result: 1 won, 0 lost, -1 not fought yet.
    int firstBattle() const;
    int chestsOpened() const { return chests_; }
    int uniqueOpened() const { return unique_; }
    int weaponsGiven() const { return weapons_; }
    bool stuck() const { return stuck_; }

    // Whether the game shows the world map with nothing open or moving.
    static bool quietOnMap();
    static bool nothingOpen();
    static bool mosaicRunning();

    // Spends every free spell point as the plan says, through the spell tree.
    void learnSpells();

private:
    FrameHarness& harness_;
    const newcomer::Plan& plan_;
    int starter_;
    size_t seed_;
    size_t team_ = TEAM;                    // the followers kept in the team
    bool withinDeity_ = false;              // followers above the deity's level kept out
    bool stronger_ = false;                 // stronger foes converted and stronger reserves swapped in
    std::string only_;                      // the one place to visit, empty for all
    std::optional<PersonsHands> hands_;     // a person's hands, when the walk fights with them
    size_t handsWant_ = TEAM;               // the followers the hands convert foes to own
    FallenEachBattle fallen_;               // who fell in every battle of late
    std::vector<int> places_;
    size_t next_ = 0;                       // the place to visit next
    std::set<int> exhausted_;               // places holding nothing more to reach
    PlacesPaid paid_;                       // what each place's last battle gave
    // What beat the team: place and group for a group, place and cell for a chest.
    std::set<std::tuple<int, int, int>> avoided_;
    std::vector<Fought> battles_;
    int chests_ = 0, unique_ = 0, weapons_ = 0;  // treasure and unique chests opened, weapons handed out
    std::array<int, 3> opening_{-1, -1, 0};        // the chest last walked into: its cell and event
    bool stuck_ = false;
    bool sight_ = false;                    // targets only where the screen has shown them
    Spent spent_;
    int battleCt_ = 0;                      // the game's frame counter as the battle on show began
    std::vector<int> watched_;
    std::vector<Reached> reached_;
    std::set<std::tuple<int, int, int>> farSeen_;  // targets on the screen already weighed

    // The battle on show and what the team stood at when it began.
    std::shared_ptr<Battle> battle_;
    int band_ = OTHER_BAND;
    int place_ = -1;
    std::vector<std::pair<std::shared_ptr<Follower>, int>> expBefore_;
    std::tuple<int, int, int> target_{-1, -1, -1};  // what the party last walked into, as avoided_ keeps it
    WindowDismisser dismisser_{harness_, {.every = DISMISS_EVERY, .stuckAfter = STUCK_WINDOW}};
    int visiting_ = -1;                     // the place of the area on show
    LastSeen gameOver_;                     // the game-over screen already counted

    // Every follower the player owns.
    static FollowerList owned();

    // One frame of the newcomer's play; true once the goal is reached on a quiet map.
    bool step(int level);

    void fight();

    // A battle has begun: its group's band, and the team's experience.
    void begin(const std::shared_ptr<Battle>& battle);

    // Records the battle that has been settled, once.
    void settleBattle();

    // Closes the top window with Escape, as a player does; one that stays is closed.
    void dismiss();

    // On the map: the goal, or the next place that still holds something.
    bool onMap(int level);

    void onArea(int level);

    // Whether a person leaves the place behind for another open one that pays more.
    bool passOver(int place) const;

    // The place whose area is on show (the one entered last).
    int locationOf(const world::Area& area) const;

    void leave();

    // An arrow key pressed for one frame: the party steps one cell, or bumps into what
    // stands there.
    void press(int dx, int dy);

    // The weapons the chests gave, strongest first, each to the first follower of the
    // team that can wield it and holds a weaker one of its kind.
    void equipFromBag();

    bool reached(int level) const;

    // Keeps the first moment of each watched level the team and the deity stand at.
    void noteLevels();

    // Counts the targets on the screen, seen, that a click's short search cannot reach
    // from the party's cell (each once, where it was first weighed).
    void noteFarTargets(const world::Area& area, int px, int py);

    // A follower down or below half its hit points, or the deity below half its mana:
    // leaving the place heals them all.
    static bool needsRest();

    // How avoided_ names what stands on a cell: its group for a group's member (a
    // lost battle was against all of them), else the cell.
    std::tuple<int, int, int> key(const world::Area& area, int x, int y) const;

    // Counts the chest last walked into once its cell shows it open (a trapped one only
    // after its guard is beaten).
    void countOpened(const world::Area& area);

    static bool isChest(const world::Area& area, int x, int y);

    static bool isUnique(const world::Area& area, int x, int y);

    // Whether a cell holds what a newcomer walks into: a group's member, a loose reward,
    // a treasure chest or a unique chest.
    // With chestsOnly, only the chests count.
    bool isTarget(const world::Area& area, int x, int y, bool chestsOnly) const;

    // The first step on the shortest way to the nearest target (with chestsOnly, the
    // nearest chest: a newcomer makes for the chests it can reach before the groups).
    std::optional<std::array<int, 4>> nearest(const world::Area& area, int sx, int sy, bool chestsOnly) const;
};

// A saved game's bytes loaded over whatever is on show, and play back on a quiet world
// map; false when the game refused them or the map never came.
bool loadOnMap(FrameHarness& harness, kit::ByteArray& bytes);

} // namespace newcomer_walk
