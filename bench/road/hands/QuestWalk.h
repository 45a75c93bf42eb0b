#pragma once
// A newcomer's feet in a quest, headless: with nothing open and the party standing, it
// steps (an arrow key a frame) toward the nearest thing worth trying and bumps into it
// or steps onto it; what opens (talk, choices, battles, the game-over screen) is left to
// the story hands. Its rules of thumb, in order: a team with a follower below half its
// hit points drinks at the nearest healing fountain first (with none in reach, it eats
// from the inventory: Meat when several are hurt, else an Apricot, a Banana or an Apple for the lowest); then the quest's objects
// (altars, ghosts, plates, doors, exits: every misc object a player sees, so not the
// volcano's hidden vents), each tried once until the
// quest's state changes; then what lies on the ground and the chests; then the enemy groups, which guard the lanes:
// first the one that stands in the lane to the nearest object still to try (as a player
// heads for the goal, or follows the woods' guiding light, rather than clearing the whole
// quest), else the nearest; and those only with no follower below half its hit points
// (else it asks for rest).
// A group that beat the team is walked round until the next visit. What was tried in the
// volcano is remembered when it is walked again after a rest (not after a defeat), and
// forgotten where nothing is left to try and neither rope nor "Leave Area" leads out (a
// few times). A misc object that led out of the quest is not bumped again; a cell whose step hurt
// the team and threw it back (a vent) is walked round, and objects of its kind no longer tried;
// at the volcano's fire wall, whose vents all look alike, the whole crossing that burned is
// walked round and the wall's other crossings come first until the party is through. A
// deity whose mana is spent walks into no group where a battle begun so was lost; the
// strongest followers fallen in reserve are revived at a red fountain or by a rest. When
// nothing is left to try it says so, for the road to report or to leave by a rope.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "InventoryItems.h"
#include "harness/LastSeen.h"
#include "NewcomerWalk.h"
#include "frame/FrameHarness.h"
#include "kit/Keyboard.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/EventLayout.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/quest/Quest.h"
#include "world/quest/Volcano1.h"
#include "world/quest/Woods1.h"
#include "ui/items/ItemList.h"
#include "model/Follower.h"

namespace quest_walk {

constexpr double HURT = 0.5;  // below this share of its hit points a follower drinks first
using namespace inventory_items;

class QuestWalk {
public:
    // `arrange` lines the team up as the player does between steps (the followers window).
    QuestWalk(FrameHarness& harness, std::function<void()> arrange) : harness_(harness), arrange_(std::move(arrange)) {}

    // What a step came to.
    enum class Step { Moved, Stuck, Rest };

    // One step on the quest's area on show, the party standing and nothing open: Stuck
    // when nothing is left to try, Rest when the team is hurt and neither a fountain
    // nor the inventory can heal it.
    Step step(bool onward = false) {
        auto& view = Main::getArea();
        auto* party = view.party();
        if (!party || !party->standing()) {
            harness_.steps(1);
            return Step::Moved;
        }
        arrange_();
        const world::Area& area = *view.area;
        const int state = questState(area);
        if (!area_.is(&area)) {
            // The volcano walked again (by its rope, after a rest) keeps what was tried in
            // it: its lanes burn, and going back to the checkpoints behind costs a visit.
            const bool again = area.location == location_ && dynamic_cast<const world::quest::Volcano1*>(&area);
            if (!again) tried_.clear();
            area_.see(&area), location_ = area.location, retries_ = 0;
            if (std::getenv("ROAD_MAPS")) dump(area, party->tileX(), party->tileY());
        }
        const int x = party->tileX(), y = party->tileY();
        farthest_ = std::max(farthest_, x);
        if (x >= world::quest::Volcano1::FIRE_WALL_X && dynamic_cast<const world::quest::Volcano1*>(&area)) crossed_.insert(location_);
        learn(area, *party, x, y);
        // After a lost battle the reserves walk in front while the team's own followers lie
        // fallen behind them, out of the fountains' reach: the team rests before it goes on.
        if (fallenBehind()) {
            if (spent_) spentLost_.insert(location_);  // a battle begun with the mana spent was lost
            // A red fountain in reach revives them: they are put back in the team (the
            // followers window) as the party steps onto it. Else the team rests.
            const int fountain = l(area).firstSpecial() + world::EventLayout::HEAL_FOUNTAIN;
            if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return code(area, cx, cy) == fountain; }, avoid(area))) {
                if ((*way)[0] + x == (*way)[2] && (*way)[1] + y == (*way)[3]) fieldStrongest();
                press((*way)[0], (*way)[1]);
                return Step::Moved;
            }
            if (!onward) return rest("followers fallen in reserve");
        }
        spent_ = spent();
        if (hurt() && !reachable(area, x, y, l(area).firstSpecial() + world::EventLayout::HEAL_FOUNTAIN)) {
            if (eat()) return Step::Moved;
            if (worn() && !onward) return rest("worn, no fountain, nothing to eat");
        }
        auto way = towards(area, x, y, state);
        // Nothing left to try where there is no way out: a touch may have gone unanswered
        // (a dancer stepping between), so everything is tried again, a few times at most.
        if (!way && !tried_.empty() && retries_ < RETRIES && !area.canUseRope() && !area.canLeave()) {
            tried_.clear(), ++retries_;
            way = towards(area, x, y, state);
        }
        // A hurt team walks into no group: it rests first; so does a deity whose mana is
        // spent, once a battle begun so has been lost in this quest.
        const bool unfit = hurt() || (spent_ && spentLost_.count(location_));
        if (way && unfit && !onward && isGroup(area, (*way)[2], (*way)[3]))
            return rest(hurt() ? "hurt, a group ahead" : "mana spent, a group ahead");
        if (!way) {
            if (std::getenv("ROAD_MAPS")) dump(area, x, y);
            return Step::Stuck;
        }
        auto [dx, dy, tx, ty] = *way;
        stepping_ = {x + dx, y + dy, teamHp()};
        steppingParty_.see(party);
        if (x + dx == tx && y + dy == ty) {
            tried_[{tx, ty}] = state;
            const int c = code(area, tx, ty);
            // A door takes the party out a few frames after the bump, while the feet may
            // already step onto what lies beside it: only a battle makes the door no longer
            // the way the quest was left.
            if (c >= area.layout().firstMisc()) bumped_ = {tx, ty};
            else if (isGroup(area, tx, ty)) bumped_ = {-1, -1};
            if (std::getenv("ROAD_TRACE") && c >= area.layout().firstMisc())
                std::printf("    bump misc %d at (%d, %d), state %d\n", c - area.layout().firstMisc(), tx, ty, state);
            last_ = c >= 0 && c < area.layout().firstItem() ? c / world::EventLayout::MEMBERS : -1;
        }
        press(dx, dy);
        return Step::Moved;
    }

    // The quest was left through the misc object last bumped (a door back to the world
    // map): it is not bumped again.
    void leftBy() {
        if (!area_.empty() && bumped_.first >= 0) leadsOut_.insert({location_, bumped_.first, bumped_.second});
    }

    // A new visit of the quest, after the team has trained: the groups that beat it
    // are tried again, as a player who comes back stronger does.
    void newVisit() {
        if (std::getenv("ROAD_TRACE")) std::printf("    new visit (the last went as far east as x = %d)\n", farthest_);
        beaten_.clear(), farthest_ = 0, bumped_ = {-1, -1};
    }

    // The group last walked into beat the team: it is walked round for the rest of the
    // visit. The game goes back to its checkpoint, where what was tried may stand untried again.
    void lost() {
        if (std::getenv("ROAD_TRACE"))
            std::printf("    lost (the group last walked into: %d), as far east as x = %d\n", last_, farthest_);
        if (last_ >= 0) beaten_.insert(last_);
        if (spent_) spentLost_.insert(location_);
        tried_.clear();
    }

private:
    FrameHarness& harness_;
    std::function<void()> arrange_;
    LastSeen area_;                              // the quest last walked
    std::map<std::pair<int, int>, int> tried_;  // cells bumped, with the quest's state then
    std::set<int> beaten_;                       // groups that beat the team
    int location_ = -1;                          // the location of the quest last walked
    static constexpr int RETRIES = 3;            // times everything is tried again where there is no way out
    int retries_ = 0;
    std::pair<int, int> bumped_{-1, -1};         // the misc object last bumped in the visit, since its last battle
    std::set<std::tuple<int, int, int>> leadsOut_;  // doors that led out, by the quest's location
    int last_ = -1;                              // the group last walked into
    std::set<int> crossed_;                      // volcanoes (by location) whose fire wall the party has been through
    bool spent_ = false;                         // the deity's mana was spent at the last step
    std::set<int> spentLost_;                    // quests (by location) where a battle begun so was lost
    int farthest_ = 0;                           // the easternmost column reached in the visit, for the trace
    std::tuple<int, int, double> stepping_{-1, -1, 0};  // the cell last stepped toward, and the team's hit points then
    LastSeen steppingParty_;                            // the party view then
    std::set<std::tuple<int, int, int>> burns_;  // cells that hurt the team and threw it back, by the quest's location
    std::set<std::pair<int, int>> burning_;      // misc objects (location, event) found to burn when bumped

    // A step that cost hit points and left the party where it stood (a vent that burns
    // and throws it back): that cell is walked round from now on, and an object of its
    // kind no longer tried.
    void learn(const world::Area& area, const world::Followers& party, int x, int y) {
        auto [sx, sy, hp] = stepping_;
        stepping_ = {-1, -1, 0};
        // A battle between (its hurt is no burn) brings a new party view.
        if (sx < 0 || (sx == x && sy == y) || !steppingParty_.is(&party)) return;
        if (code(area, sx, sy) < area.layout().firstMisc()) return;
        // A fallen team has no hit points left to lose, but the flames of a vent show all the same.
        if (teamHp() >= hp && !ventFlamed(area, sx, sy)) return;
        if (std::getenv("ROAD_TRACE") && !burns_.count({area.location, sx, sy}))
            std::printf("    (%d, %d) hurt the team: walked round from now on\n", sx, sy);
        burns_.insert({area.location, sx, sy});
        if (wallVent(area, sx, sy)) {
            // The fire wall looks alike all along: the crossing that burned is walked round,
            // its other crossings are still worth a try.
            for (int dy : {-1, 1})
                for (int cy = sy + dy; area.contains(sx, cy) && wallVent(area, sx, cy); cy += dy) burns_.insert({area.location, sx, cy});
            return;
        }
        if (const int c = code(area, sx, sy); c >= area.layout().firstMisc()) burning_.insert({area.location, c});
    }

    // A vent of the volcano that burns, hidden or not, now showing the vent tile: its flames
    // are seen when it throws the party back.
    static bool ventFlamed(const world::Area& area, int x, int y) {
        using world::quest::Volcano1;
        if (!dynamic_cast<const Volcano1*>(&area)) return false;
        const int c = code(area, x, y) - area.layout().firstMisc();
        return c == Volcano1::HIDDEN_VENT || c == Volcano1::FIRE_VENT;
    }

    // A vent of the volcano's fire wall, painted or burning: both show the vent tile.
    static bool wallVent(const world::Area& area, int x, int y) {
        using world::quest::Volcano1;
        if (x != Volcano1::FIRE_WALL_X || !dynamic_cast<const Volcano1*>(&area)) return false;
        const int c = code(area, x, y) - area.layout().firstMisc();
        return c == Volcano1::FIRE_VENT || c == Volcano1::PAINTED_VENT;
    }

    // Once a crossing of the fire wall has burned (and while the party is still short of
    // it), the wall's other crossings come before anything else, as a player walks along it.
    bool wallFirst(const world::Area& area) const {
        if (crossed_.count(area.location) || !dynamic_cast<const world::quest::Volcano1*>(&area)) return false;
        return std::any_of(burns_.begin(), burns_.end(), [&](const auto& b) {
            return std::get<0>(b) == area.location && std::get<1>(b) == world::quest::Volcano1::FIRE_WALL_X;
        });
    }
    // The fire wall's vents are no goal once the party has been through it.
    bool pastWall(const world::Area& area, int cx, int cy) const { return crossed_.count(area.location) && wallVent(area, cx, cy); }
    std::function<bool(int, int)> avoid(const world::Area& area) const {
        return [this, &area](int cx, int cy) { return burns_.count({area.location, cx, cy}) > 0; };
    }
    static double teamHp() {
        double sum = 0;
        for (const auto& f : Main::player_team) sum += f->hp();
        return sum;
    }

    static int questState(const world::Area& area) {
        auto* quest = dynamic_cast<const world::quest::Quest*>(&area);
        return quest ? quest->state : 0;
    }

    // Whether a player sees the misc object at all: the volcano's hidden vents show
    // nothing until stepped on, and then only as one more vent of the lane; in the woods
    // what the area and its mini-map show: Aia's trigger, the exit and the checkpoints'
    // dots, not the ambushes.
    static bool seen(const world::Area& area, int c) {
        const int m = c - area.layout().firstMisc();
        if (dynamic_cast<const world::quest::Woods1*>(&area)) return area.isMiscVisible(m) || m == world::Area::CHECKPOINT;
        return !(dynamic_cast<const world::quest::Volcano1*>(&area) && m == world::quest::Volcano1::HIDDEN_VENT);
    }

    static int code(const world::Area& area, int x, int y) { return world::Tile::unpackEvent(area.getTile(x, y)) - 1; }
    static bool isGroup(const world::Area& area, int x, int y) {
        const int c = code(area, x, y);
        return c >= 0 && c < area.layout().firstItem();
    }

    bool fresh(int x, int y, int state) const {
        auto it = tried_.find({x, y});
        return it == tried_.end() || it->second != state;
    }

    // A misc object of the quest still worth a try.
    bool wanted(const world::Area& area, int cx, int cy, int state) const {
        const int c = code(area, cx, cy);
        return c >= area.layout().firstMisc() && seen(area, c) && fresh(cx, cy, state) && !leadsOut_.count({area.location, cx, cy}) &&
               !burning_.count({area.location, c}) && !burns_.count({area.location, cx, cy}) && !pastWall(area, cx, cy) &&
               !(c == area.layout().firstMisc() + world::Area::CHECKPOINT && strongDown());
    }

    // The followers a player fields: the strongest of the team and the reserves, as many as
    // the team holds, first; the others after them.
    static std::vector<FollowerPtr> byStrength() {
        std::vector<FollowerPtr> all(Main::player_team.begin(), Main::player_team.end());
        all.insert(all.end(), Main::player_reserves.begin(), Main::player_reserves.end());
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->level > b->level; });
        return all;
    }
    // Whether one of the followers a player fields lies fallen in reserve.
    static bool fallenBehind() {
        const auto all = byStrength();
        const size_t n = std::min(all.size(), Main::player_team.size());
        return std::any_of(all.begin(), all.begin() + static_cast<long>(n), [](const auto& f) {
            return f->hp() <= 0 && std::find(Main::player_team.begin(), Main::player_team.end(), f) == Main::player_team.end();
        });
    }
    // Whether one of them is down, in the team or not: a checkpoint touched now would keep
    // the game so, for a lost battle to come back to.
    static bool strongDown() {
        const auto all = byStrength();
        const size_t n = std::min(all.size(), Main::player_team.size());
        return std::any_of(all.begin(), all.begin() + static_cast<long>(n), [](const auto& f) { return f->hp() <= 0; });
    }
    // The strongest put in the team, fallen or not, the others in reserve.
    static void fieldStrongest() {
        auto all = byStrength();
        const auto n = static_cast<long>(std::min(all.size(), Main::player_team.size()));
        Main::setReserve({all.begin() + n, all.end()});
        Main::setActive({all.begin(), all.begin() + n});
    }

    std::optional<std::array<int, 4>> towards(const world::Area& area, int x, int y, int state) const {
        const auto l = area.layout();
        const int fountain = l.firstSpecial() + world::EventLayout::HEAL_FOUNTAIN;
        if (hurt())
            if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return code(area, cx, cy) == fountain; }, avoid(area)))
                return way;
        auto wanted = [&](int cx, int cy) { return this->wanted(area, cx, cy, state); };
        if (wallFirst(area)) {
            auto crossing = [&](int cx, int cy) { return wallVent(area, cx, cy) && wanted(cx, cy); };
            if (auto way = newcomer_walk::firstStep(area, x, y, crossing, avoid(area))) return way;
            if (auto lane = laneGroup(area, x, y, crossing))
                if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return std::make_pair(cx, cy) == *lane; }, avoid(area)))
                    return way;
        }
        if (auto way = newcomer_walk::firstStep(area, x, y, wanted, avoid(area))) return way;
        const int chest = l.firstSpecial() + world::EventLayout::CHEST;
        if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) {
                int c = code(area, cx, cy);
                return (c >= l.firstItem() && c < l.firstSpecial()) || c == chest || (c - l.firstSpecial() >= world::EventLayout::UNIQUE_CHEST && c < l.firstMisc() - 1);
            }, avoid(area)))
            return way;
        if (auto lane = laneGroup(area, x, y, wanted))
            if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return std::make_pair(cx, cy) == *lane; }, avoid(area)))
                return way;
        return newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) {
            int c = code(area, cx, cy);
            return c >= 0 && c < l.firstItem() && !beaten_.count(c / world::EventLayout::MEMBERS);
        }, avoid(area));
    }

    // The group standing first in the lane to the nearest object still to try, when groups
    // bar every way to the quest's objects: the way is sought through groups (those that
    // beat the team apart), as a player heads for the goal or follows a guide and fights
    // what stands in the way rather than every group in the quest.
    template <class Wanted>
    std::optional<std::pair<int, int>> laneGroup(const world::Area& area, int sx, int sy, Wanted wanted) const {
        const auto l = area.layout();
        const int w = area.getTileWidth(), h = area.getTileHeight();
        auto index = [w](int x, int y) { return y * w + x; };
        auto open = [&](int x, int y) {
            if (avoid(area)(x, y)) return false;
            const int c = code(area, x, y);
            if (c >= 0 && c < l.firstItem()) return !beaten_.count(c / world::EventLayout::MEMBERS);
            return !world::Tile::isBlocking(area.getTile(x, y), area);
        };
        std::vector<int> from(static_cast<size_t>(w) * h, -1);
        std::deque<int> queue{index(sx, sy)};
        from[static_cast<size_t>(index(sx, sy))] = index(sx, sy);
        constexpr std::array<std::array<int, 2>, 4> STEPS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
        while (!queue.empty()) {
            const int c = queue.front();
            queue.pop_front();
            for (auto [dx, dy] : STEPS) {
                const int x = c % w + dx, y = c / w + dy;
                if (!area.contains(x, y) || from[static_cast<size_t>(index(x, y))] >= 0) continue;
                from[static_cast<size_t>(index(x, y))] = c;
                if (wanted(x, y)) {
                    // Back along the way: the group met first from the party's side.
                    std::optional<std::pair<int, int>> first;
                    for (int at = c; at != index(sx, sy); at = from[static_cast<size_t>(at)])
                        if (isGroup(area, at % w, at / w)) first = std::make_pair(at % w, at / w);
                    return first;
                }
                if (open(x, y)) queue.push_back(index(x, y));
            }
        }
        return std::nullopt;
    }

    // The area as the walk sees it: # blocks, m a misc object, e an enemy, c a chest,
    // @ the party.
    static void dump(const world::Area& area, int px, int py) {
        const auto l = area.layout();
        std::set<std::pair<int, int>> reached;
        newcomer_walk::firstStep(area, px, py, [&](int cx, int cy) { reached.insert({cx, cy}); return false; });
        for (int y = 0; y < area.getTileHeight(); ++y) {
            std::string row;
            for (int x = 0; x < area.getTileWidth(); ++x) {
                int c = code(area, x, y);
                char ch = world::Tile::isBlocking(area.getTile(x, y), area) ? '#' : '.';
                if (c >= l.firstMisc()) ch = static_cast<char>(c - l.firstMisc() < 10 ? '0' + (c - l.firstMisc()) : 'A' + std::min(25, c - l.firstMisc() - 10));
                else if (c >= l.firstSpecial()) ch = 'c';
                else if (c >= 0 && c < l.firstItem()) ch = 'e';
                else if (c >= 0) ch = 'i';
                if (ch == '.' && reached.count({x, y})) ch = ',';
                if (x == px && y == py) ch = '@';
                row += ch;
            }
            std::printf("    %s\n", row.c_str());
        }
    }

    static world::EventLayout l(const world::Area& area) { return area.layout(); }
    static bool reachable(const world::Area& area, int x, int y, int event) {
        return newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return code(area, cx, cy) == event; }).has_value();
    }

    // With no fountain in reach, the inventory's food and drink for the hurt: for two or
    // more, what heals the whole team (Pizza, then Meat); else, for the lowest, the fruit
    // that heals most at once (Apricot, Banana), then the best it holds (Elixir, Salve,
    // Tonic, Apple); whether one was used.
    static bool eat() {
        std::vector<FollowerPtr> low;
        for (const auto& f : Main::player_team)
            if (f->hp() > 0 && f->hp() < HURT * f->max_hp()) low.push_back(f);
        if (low.empty()) return false;
        std::sort(low.begin(), low.end(), [](const auto& a, const auto& b) { return a->hp() / a->max_hp() < b->hp() / b->max_hp(); });
        auto use = [&](int id) { return Main::item_list.at(id) > 0 && ui::ItemList::useItem(id, low.front().get()); };  // the inventory's Use
        if (low.size() > 1 && (use(PIZZA) || use(MEAT))) return true;
        for (int food : {APRICOT, BANANA, ELIXIR, SALVE, TONIC, APPLE, MEAT})
            if (use(food)) return true;
        return false;
    }

    static Step rest(const char* why) {
        if (std::getenv("ROAD_TRACE")) std::printf("    rest: %s\n", why);
        return Step::Rest;
    }

    // The deity's mana below a quarter of its pools, as the hotbar shows it.
    static bool spent() {
        const auto& d = Main::player;
        return d && 4 * (d->mp_deity + d->mp_follower) < d->max_deity + d->max_follower;
    }

    // Half the team or more down or below half its hit points.
    static bool worn() {
        size_t low = 0;
        for (const auto& f : Main::player_team) low += f->hp() < HURT * f->max_hp();
        return 2 * low >= Main::player_team.size();
    }

    static bool hurt() {
        return std::any_of(Main::player_team.begin(), Main::player_team.end(),
                           [](const auto& f) { return f->hp() < HURT * f->max_hp(); });
    }

    void press(int dx, int dy) {
        newcomer_walk::pressArrow(harness_, dx, dy);
    }
};

} // namespace quest_walk
