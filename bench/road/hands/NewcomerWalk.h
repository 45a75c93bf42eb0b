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
//
// Levels: every level this walk takes or reports is the level the game shows (stored + 1).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "harness/LastSeen.h"
#include "Newcomer.h"
#include "PersonsHands.h"
#include "StoryBattle.h"
#include "WindowDismisser.h"
#include "battle/Battle.h"
#include "controller/GameOver.h"
#include "kit/ByteArray.h"
#include "kit/Keyboard.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "shell/Main.h"
#include "transition/Mosaic.h"
#include "ui/items/EquipmentList.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/EnemyGroup.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/Followers.h"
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

// One battle of the walk.
struct Fought {
    int place;         // the world-map point whose area it was fought in, -1 for none
    int band;          // the band of the group fought, OTHER_BAND for none
    bool won;
    int share;         // the experience each living follower gained (-1 when none lived)
    size_t teamSize;   // followers in the battle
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
inline void pressArrow(FrameHarness& harness, int dx, int dy) {
    const int key = dx < 0 ? kit::Keyboard::LEFT : dx > 0 ? kit::Keyboard::RIGHT : dy < 0 ? kit::Keyboard::UP : kit::Keyboard::DOWN;
    harness.headless->keyDown(key);
    harness.steps(1);
    harness.headless->keyUp(key);
}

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
    void stayIn(std::string place) { only_ = std::move(place); }

    // Fights the walk's battles with a person's hands (PersonsHands.h) in place of the
    // quick ones of StoryBattle.h; called before start.
    void withPersonsHands() { hands_.emplace(harness_, TEAM); }

    // The new game as the title makes it, on the world map; false if the map never came.
    bool start() {
        Main::instance->initPlayer("Walk", 0, plan_.alignment, starter_);
        return harness_.until(quietOnMap) && resume();
    }

    // Takes up the game on show (begun or loaded elsewhere) on its world map: the places
    // the map shows now; false when it shows none.
    bool resume() {
        places_.clear();
        for (size_t i = 0; i < map::MapPoint::list.size(); ++i) {
            auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[i].get());
            if (place && place->isVisible() && place->hasEvents() && place->type == map::MapPoint::LOCATION &&
                (only_.empty() || place->name == only_))
                places_.push_back(static_cast<int>(i));
        }
        // Newcomers set out for any of the places first: the seed picks which (apart
        // from the first follower, which the seed's remainder by three picks).
        if (!places_.empty()) next_ = (seed_ / STARTERS) % places_.size();
        return !places_.empty();
    }

    // The followers the walk keeps in the team (four by default, as the island's story
    // fight takes); called before the walk plays on.
    void teamOf(size_t size) { team_ = size; }
    // Keeps out of the team every follower above the deity's level, as a player does once
    // a battle has said such a follower "won't fight because it's a higher level than
    // you"; off by default.
    void keepWithinDeity(bool on) { withinDeity_ = on; }
    // Converts foes stronger than the team's weakest too, while the reserves are few,
    // and lets a stronger reserve take the weakest's place (the first follower stays);
    // called before start.
    void strongerFollowers(bool on) { stronger_ = on; }
    bool strongerFollowers() const { return stronger_; }

    // The followers a battle's Convert aims for: the team's size, and with
    // keepWithinDeity as many more as the followers owned above the deity's level.
    size_t wanted() const {
        if (!withinDeity_ || !Main::player) return team_;
        size_t fighters = 0;
        for (const auto* list : {&Main::player_team, &Main::player_reserves})
            for (const auto& f : *list) fighters += f->level <= Main::player->level;
        const size_t owned = Main::player_team.size() + Main::player_reserves.size();
        return owned + (fighters < team_ ? team_ - fighters : 0);
    }

    // Converts wait among the reserves until the team has room; the team stands in the
    // line a player gives it (newcomer::lineUp), which new skills may change. With
    // keepWithinDeity, a follower above the deity's level waits among the reserves.
    void fillTeam() const {
        auto team = Main::player_team;
        auto reserves = Main::player_reserves;
        auto fights = [this](const FollowerPtr& f) { return !withinDeity_ || !Main::player || f->level <= Main::player->level; };
        for (auto it = team.begin(); it != team.end();) {
            if (fights(*it) || team.size() == 1) {
                ++it;
                continue;
            }
            reserves.push_back(*it);
            it = team.erase(it);
        }
        for (auto it = reserves.begin(); it != reserves.end() && team.size() < team_;) {
            if (!fights(*it)) {
                ++it;
                continue;
            }
            team.push_back(*it);
            it = reserves.erase(it);
        }
        if (stronger_) swapInStronger(team, reserves, fights);
        team = newcomer::lineUp(team);
        if (team == Main::player_team && reserves == Main::player_reserves) return;
        Main::setReserve(reserves);
        Main::setActive(team);
    }

    // A reserve stronger than the weakest of the team (as the followers window shows
    // them) takes its place, as long as one is; the first follower stays. A fallen
    // reserve stays out: once a lost battle has brought the reserves forward, the fallen
    // team is not lined up again until it is healed.
    template <class Fights>
    void swapInStronger(std::vector<FollowerPtr>& team, std::vector<FollowerPtr>& reserves, Fights fights) const {
        using story_battle::strength;
        for (;;) {
            auto weakest = team.end();
            for (auto it = team.begin(); it != team.end(); ++it)
                if ((*it)->type->id != starter_ && (weakest == team.end() || strength(**it) < strength(**weakest))) weakest = it;
            if (weakest == team.end()) return;
            auto best = reserves.end();
            for (auto it = reserves.begin(); it != reserves.end(); ++it)
                if (fights(*it) && (*it)->hp() > 0 && strength(**it) > strength(**weakest) &&
                    (best == reserves.end() || strength(**it) > strength(**best)))
                    best = it;
            if (best == reserves.end()) return;
            std::swap(*weakest, *best);
        }
    }

    // Plays on until the team of four first stands at the shown level, and back on the
    // world map with everyone healed and every spell point spent; false when the island
    // holds nothing more the walk can reach, or the walk got stuck.
    bool until(int level) {
        for (long frame = 0; frame < FRAME_LIMIT; ++frame) {
            if (step(level)) return true;
            if (std::all_of(places_.begin(), places_.end(), [this](int p) { return exhausted_.count(p) > 0; }))
                return false;
        }
        stuck_ = true;
        return false;
    }

    const std::vector<Fought>& battles() const { return battles_; }
    int won() const { return static_cast<int>(std::count_if(battles_.begin(), battles_.end(), [](const Fought& b) { return b.won; })); }
    // The first battle's result: 1 won, 0 lost, -1 not fought yet.
    int firstBattle() const { return battles_.empty() ? -1 : battles_.front().won; }
    int chestsOpened() const { return chests_; }
    int uniqueOpened() const { return unique_; }
    int weaponsGiven() const { return weapons_; }
    bool stuck() const { return stuck_; }

    // Whether the game shows the world map with nothing open or moving.
    static bool quietOnMap() { return Main::isMap() && nothingOpen(); }
    static bool nothingOpen() { return Main::menus.empty() && !Main::open_menu && !mosaicRunning(); }
    static bool mosaicRunning() {
        auto* m = Main::instance->numChildren() > 0 ? dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0)) : nullptr;
        return m && m->running();
    }

    // Spends every free spell point as the plan says, through the spell tree.
    void learnSpells() {
        if (Main::player && Main::player->spellsAvailable() > 0) newcomer::learnSpells(Main::player, plan_.order(seed_));
    }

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
    std::vector<int> places_;
    size_t next_ = 0;                       // the place to visit next
    std::set<int> exhausted_;               // places holding nothing more to reach
    // What beat the team: place and group for a group, place and cell for a chest.
    std::set<std::tuple<int, int, int>> avoided_;
    std::vector<Fought> battles_;
    int chests_ = 0, unique_ = 0, weapons_ = 0;  // treasure and unique chests opened, weapons handed out
    std::array<int, 3> opening_{-1, -1, 0};        // the chest last walked into: its cell and event
    bool stuck_ = false;

    // The battle on show and what the team stood at when it began.
    std::shared_ptr<Battle> battle_;
    int band_ = OTHER_BAND;
    int place_ = -1;
    std::vector<std::pair<std::shared_ptr<Follower>, int>> expBefore_;
    std::tuple<int, int, int> target_{-1, -1, -1};  // what the party last walked into, as avoided_ keeps it
    WindowDismisser dismisser_{harness_, {.every = DISMISS_EVERY, .stuckAfter = STUCK_WINDOW}};
    int visiting_ = -1;                     // the place of the area on show
    LastSeen gameOver_;                     // the game-over screen already counted

    // One frame of the newcomer's play; true once the goal is reached on a quiet map.
    bool step(int level) {
        if (auto* over = dynamic_cast<GameOver*>(Main::instance->getView())) {
            settleBattle();
            opening_ = {-1, -1, 0};
            if (!gameOver_.is(over)) ++next_;  // after a defeat, the newcomer tries another place first
            gameOver_.see(over);  // the screen stays while the autosave is read back
            GameOver::returnToLastCheckpoint();  // what a click on the screen does
            harness_.steps(1);
            return false;
        }
        if (Main::isBattle()) {
            fight();
            return false;
        }
        settleBattle();
        if (!nothingOpen()) {
            dismiss();
            return false;
        }
        dismisser_.restartCount();
        if (Main::isMap()) return onMap(level);
        if (Main::isArea()) onArea(level);
        else harness_.steps(1);
        return false;
    }

    void fight() {
        auto battle = Main::getBattle().battle;
        if (battle != battle_) begin(battle);
        if (battle->result == Battle::IN_PROGRESS && Main::menus.empty()) {
            if (hands_) hands_->act(*battle);
            else story_battle::actLikeAPlayer(harness_, *battle, {.wanted = wanted(), .apples = true, .stronger = stronger_});
        }
        if (!Main::menus.empty() || Main::open_menu) dismiss();
        else harness_.steps(1);
    }

    // A battle has begun: its group's band, and the team's experience.
    void begin(const std::shared_ptr<Battle>& battle) {
        settleBattle();
        battle_ = battle;
        band_ = OTHER_BAND;
        place_ = visiting_;
        if (Main::isBattle() && visiting_ >= 0 && !battle->team2.empty()) {
            auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[static_cast<size_t>(visiting_)].get());
            if (place && place->area && place->area->events) {
                const auto& groups = place->area->events->enemy_groups;
                for (size_t g = 0; g < groups.size(); ++g)
                    if (std::find(groups[g]->team.begin(), groups[g]->team.end(), battle->team2.front()) != groups[g]->team.end())
                        band_ = static_cast<int>(g) / GROUPS_PER_BAND;
            }
        }
        expBefore_.clear();
        for (const auto& f : battle->team1) expBefore_.emplace_back(f, f->exp);
    }

    // Records the battle that has been settled, once.
    void settleBattle() {
        if (!battle_ || battle_->result == Battle::IN_PROGRESS) return;
        Fought fought{place_, band_, battle_->result == Battle::TEAM1_VICTORY, -1, battle_->team1.size() + battle_->escape1.size()};
        for (const auto& [f, exp] : expBefore_)
            if (f->hp() > 0) fought.share = std::max(fought.share, f->exp - exp);
        if (!fought.won) avoided_.insert(target_);
        battles_.push_back(fought);
        if (std::getenv("WALK_TRACE")) {
            std::printf("    battle band %d %s share %d team %zu:", fought.band, fought.won ? "won" : "LOST", fought.share, fought.teamSize);
            for (const auto& f : Main::player_team) std::printf(" %s L%d(%d) hp %.1f/%.1f;", f->type->name.c_str(), f->level + 1, f->exp, f->hp(), f->max_hp());
            std::printf(" reserves %zu deity L%d exp %d mp %d/%d apples %d conv %zu\n", Main::player_reserves.size(), Main::player->level + 1, Main::player->exp, Main::player->mp_deity, Main::player->max_deity, Main::item_list[0], battle_->converted.size());
        }
        battle_.reset();
        expBefore_.clear();
    }

    // Closes the top window with Escape, as a player does; one that stays is closed.
    void dismiss() {
        dismisser_.next();
        harness_.steps(1);
    }

    // On the map: the goal, or the next place that still holds something.
    bool onMap(int level) {
        visiting_ = -1;
        fillTeam();
        equipFromBag();
        learnSpells();
        if (reached(level)) return true;
        for (size_t tries = 0; tries < places_.size(); ++tries) {
            int point = places_[next_ % places_.size()];
            if (!exhausted_.count(point)) {
                visiting_ = point;
                map::MapPoint::list[static_cast<size_t>(point)]->enter();  // "Travel" in the point's window
                harness_.steps(1);
                return false;
            }
            ++next_;
        }
        return false;
    }

    void onArea(int level) {
        auto& view = Main::getArea();
        auto* party = view.party();
        if (!party || !party->standing()) {
            harness_.steps(1);
            return;
        }
        if (visiting_ < 0) visiting_ = locationOf(*view.area);
        countOpened(*view.area);
        fillTeam();
        equipFromBag();
        learnSpells();
        if (reached(level) || needsRest()) {
            leave();
            return;
        }
        // The first battle comes first, against the nearest group, as a new game's does.
        std::optional<std::array<int, 4>> way;
        if (!battles_.empty()) way = nearest(*view.area, party->tileX(), party->tileY(), true);
        if (!way) way = nearest(*view.area, party->tileX(), party->tileY(), false);
        if (!way) {
            exhausted_.insert(visiting_);
            leave();
            return;
        }
        auto [dx, dy, tx, ty] = *way;
        if (party->tileX() + dx == tx && party->tileY() + dy == ty) {
            target_ = key(*view.area, tx, ty);
            if (isChest(*view.area, tx, ty)) opening_ = {tx, ty, world::Tile::unpackEvent(view.area->getTile(tx, ty))};
        }
        press(dx, dy);
    }

    // The place whose area is on show (the one entered last).
    int locationOf(const world::Area& area) const {
        for (int point : places_)
            if (auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[static_cast<size_t>(point)].get());
                place && place->area.get() == &area)
                return point;
        return -1;
    }

    void leave() {
        opening_ = {-1, -1, 0};
        ++next_;
        // What the pause menu's "Leave Area" does with a place that may be left.
        if (auto area = Main::getArea().area; area->canLeave()) area->leave();
        harness_.steps(1);
    }

    // An arrow key pressed for one frame: the party steps one cell, or bumps into what
    // stands there.
    void press(int dx, int dy) {
        newcomer_walk::pressArrow(harness_, dx, dy);
    }

    // The weapons the chests gave, strongest first, each to the first follower of the
    // team that can wield it and holds a weaker one of its kind.
    void equipFromBag() {
        std::vector<int> owned;
        for (size_t id = 0; id < Main::equipment_list.size() && id < Equipment::list.size(); ++id)
            if (Equipment::list[id] && Equipment::list[id]->damage > 0)
                owned.insert(owned.end(), static_cast<size_t>(std::max(Main::equipment_list[id], 0)), static_cast<int>(id));
        if (owned.empty()) return;
        auto damage = [](int id) { return Equipment::list[static_cast<size_t>(id)]->damage; };
        std::stable_sort(owned.begin(), owned.end(), [&](int a, int b) { return damage(a) > damage(b); });
        for (int id : owned) {
            const auto& w = Equipment::list[static_cast<size_t>(id)];
            const int kind = w->ranged ? 2 : 1;
            for (const auto& f : Main::player_team) {
                auto held = f->getEquip(kind);
                if (!f->canEquip(kind, w) || (held && held->damage >= w->damage)) continue;
                ui::EquipmentList::give(Main::equipment_list, id, *f);
                ++weapons_;
                break;
            }
        }
    }

    bool reached(int level) const {
        if (Main::player_team.size() < team_) return false;
        if (withinDeity_ && Main::player) level = std::min(level, newcomer::shown(Main::player->level));
        return std::all_of(Main::player_team.begin(), Main::player_team.end(),
                           [level](const auto& f) { return newcomer::shown(f->level) >= level; });
    }

    // A follower down or below half its hit points, or the deity below half its mana:
    // leaving the place heals them all.
    static bool needsRest() {
        const Deity& d = *Main::player;
        if (d.mp_deity + d.mp_follower < HURT * (d.max_deity + d.max_follower)) return true;
        return std::any_of(Main::player_team.begin(), Main::player_team.end(),
                           [](const auto& f) { return f->hp() < HURT * f->max_hp(); });
    }

    // How avoided_ names what stands on a cell: its group for a group's member (a
    // lost battle was against all of them), else the cell.
    std::tuple<int, int, int> key(const world::Area& area, int x, int y) const {
        int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
        if (code >= 0 && code < area.layout().firstItem()) return {visiting_, -1, code / world::EventLayout::MEMBERS};
        return {visiting_, x, y};
    }

    // Counts the chest last walked into once its cell shows it open (a trapped one only
    // after its guard is beaten).
    void countOpened(const world::Area& area) {
        auto [x, y, event] = opening_;
        if (x < 0 || !area.contains(x, y)) return;
        if (world::Tile::unpackEvent(area.getTile(x, y)) == event) return;
        opening_ = {-1, -1, 0};
        const int k = event - 1 - area.layout().firstSpecial();
        (k == world::EventLayout::CHEST ? chests_ : unique_) += 1;
    }

    static bool isChest(const world::Area& area, int x, int y) {
        int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
        return code - area.layout().firstSpecial() == world::EventLayout::CHEST || isUnique(area, x, y);
    }

    static bool isUnique(const world::Area& area, int x, int y) {
        int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
        auto l = area.layout();
        int k = code - l.firstSpecial();
        return code >= l.firstSpecial() && k >= world::EventLayout::UNIQUE_CHEST && k - world::EventLayout::UNIQUE_CHEST < l.unique;
    }

    // Whether a cell holds what a newcomer walks into: a group's member, a loose reward,
    // a treasure chest or a unique chest.
    // With chestsOnly, only the chests count.
    bool isTarget(const world::Area& area, int x, int y, bool chestsOnly) const {
        int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
        if (code < 0 || avoided_.count(key(area, x, y))) return false;
        auto l = area.layout();
        if (code < l.firstSpecial()) return !chestsOnly;
        // A unique chest may be trapped: a newcomer opens them once its team is whole.
        return code - l.firstSpecial() == world::EventLayout::CHEST ||
               (isUnique(area, x, y) && Main::player_team.size() >= team_);
    }

    // The first step on the shortest way to the nearest target (with chestsOnly, the
    // nearest chest: a newcomer makes for the chests it can reach before the groups).
    std::optional<std::array<int, 4>> nearest(const world::Area& area, int sx, int sy, bool chestsOnly) const {
        return firstStep(area, sx, sy, [&](int x, int y) { return isTarget(area, x, y, chestsOnly); });
    }
};

// A saved game's bytes loaded over whatever is on show, and play back on a quiet world
// map; false when the game refused them or the map never came.
inline bool loadOnMap(FrameHarness& harness, kit::ByteArray& bytes) {
    Main::closeAll();
    bytes.setPosition(0);
    return Main::load(bytes, false) && harness.until(NewcomerWalk::quietOnMap);
}

} // namespace newcomer_walk
