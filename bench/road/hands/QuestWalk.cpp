#include "QuestWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <queue>
#include <string>
#include <utility>

#include "InventoryItems.h"
#include "NewcomerWalk.h"
#include "kit/Keyboard.h"
#include "ui/items/ItemList.h"
#include "world/AreaRenderer.h"
#include "world/Tile.h"
#include "world/quest/Quest.h"
#include "kit/Stage.h"
#include "world/quest/Volcano1.h"
#include "world/quest/WillWisp.h"
#include "world/quest/Woods1.h"

namespace quest_walk {

using namespace inventory_items;

template <class Wanted>
std::optional<std::pair<int, int>> QuestWalk::laneGroup(const world::Area& area, int sx, int sy, Wanted wanted,
                                                       bool loot) const {
    const auto l = area.layout();
    auto ground = [&](int x, int y) {
        const int c = code(area, x, y);
        return loot && c >= l.firstItem() && c < l.firstSpecial();
    };
    const int w = area.getTileWidth(), h = area.getTileHeight();
    auto index = [w](int x, int y) { return y * w + x; };
    const auto closed = unseen(area);
    auto open = [&](int x, int y) {
        if (closed(x, y)) return false;
        const int c = code(area, x, y);
        if (c >= 0 && c < l.firstItem()) return !beaten_.count(c / world::EventLayout::MEMBERS);
        return ground(x, y) || !world::Tile::isBlocking(area.getTile(x, y), area);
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
                    if (isGroup(area, at % w, at / w) || ground(at % w, at / w)) first = std::make_pair(at % w, at / w);
                return first;
            }
            if (open(x, y)) queue.push_back(index(x, y));
        }
    }
    return std::nullopt;
}

QuestWalk::Step QuestWalk::step(bool onward) {
    const Step step = decide(onward);
    // The party reads the arrows before the frame takes a key in, so a press is answered on
    // the frame after it: a walk about to stop (nothing left to try, or a rest, which the
    // road answers with the rope at once) gives its last press that frame first, or a bump
    // into the ruler's door, its last, is lost and the door counted as tried.
    if (step != Step::Moved && std::exchange(unanswered_, false)) {
        harness_.steps(1);
        return Step::Moved;
    }
    return step;
}

QuestWalk::Step QuestWalk::decide(bool onward) {
    following_.clear();
    auto& view = Main::getArea();
    auto* party = view.party();
    if (!party || !party->standing()) {
        harness_.steps(1);
        unanswered_ = false;
        return Step::Moved;
    }
    arrange_();
    const world::Area& area = *view.area;
    const int state = questState(area);
    if (!area_.is(&area)) {
        // The volcano walked again (by its rope, after a rest) keeps what was tried in
        // it: its lanes burn, and going back to the checkpoints behind costs a visit.
        tried_.enter(area.location == location_ && dynamic_cast<const world::quest::Volcano1*>(&area));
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
        fights_.lost(location_);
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
    auto way = sight_ ? sightTowards(area, x, y, state) : towards(area, x, y, state);
    tried_.found(!way);
    // Nothing left to try where there is no way out: a touch may have gone unanswered
    // (a dancer stepping between), so everything is tried again, a few times at most.
    if (!way && !tried_.empty() && retries_ < RETRIES && !area.canUseRope() && !area.canLeave()) {
        tried_.forget(), ++retries_;
        way = sight_ ? sightTowards(area, x, y, state) : towards(area, x, y, state);
        tried_.found(!way);
    }
    // A hurt team walks into no group nor an object that began a battle: it rests first; so
    // does a deity whose mana is spent, once a battle has been lost in this quest.
    if (way && !onward && fights_.restFirst(location_, isGroup(area, (*way)[2], (*way)[3]), (*way)[2], (*way)[3], hurt(), spent_))
        return rest(QuestFights::why(hurt()));
    if (!way) {
        if (std::getenv("ROAD_MAPS")) dump(area, x, y);
        return Step::Stuck;
    }
    auto [dx, dy, tx, ty] = *way;
    stepping_ = {x + dx, y + dy, teamHp()};
    steppingParty_.see(party);
    if (x + dx == tx && y + dy == ty) {
        tried_.bumped(tx, ty, state);
        const int c = code(area, tx, ty);
        // A door takes the party out a few frames after the bump, while the feet may
        // already step toward what lies beside it, a group too: only a battle fought
        // (fought()) makes the door no longer the way the quest was left.
        if (c >= area.layout().firstMisc()) bumped_ = {tx, ty}, fights_.bumped(location_, tx, ty);
        else fights_.steppedElsewhere();
        if (std::getenv("ROAD_TRACE") && c >= area.layout().firstMisc())
            std::printf("    bump misc %d at (%d, %d), state %d\n", c - area.layout().firstMisc(), tx, ty, state);
        last_ = c >= 0 && c < area.layout().firstItem() ? c / world::EventLayout::MEMBERS : -1;
    }
    press(dx, dy);
    return Step::Moved;
}

void QuestWalk::leftBy() {
    if (!area_.empty() && bumped_.first >= 0) leadsOut_.insert({location_, bumped_.first, bumped_.second});
}

void QuestWalk::fought() {
    bumped_ = {-1, -1};
    fights_.fought();
}

void QuestWalk::newVisit() {
    if (std::getenv("ROAD_TRACE")) std::printf("    new visit (the last went as far east as x = %d)\n", farthest_);
    beaten_.clear(), farthest_ = 0, bumped_ = {-1, -1};
}

void QuestWalk::lost() {
    if (std::getenv("ROAD_TRACE"))
        std::printf("    lost (the group last walked into: %d), as far east as x = %d\n", last_, farthest_);
    if (last_ >= 0) beaten_.insert(last_);
    fights_.lost(location_);
    tried_.forget();
}

void QuestWalk::learn(const world::Area& area, const world::Followers& party, int x, int y) {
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

bool QuestWalk::ventFlamed(const world::Area& area, int x, int y) {
    using world::quest::Volcano1;
    if (!dynamic_cast<const Volcano1*>(&area)) return false;
    const int c = code(area, x, y) - area.layout().firstMisc();
    return c == Volcano1::HIDDEN_VENT || c == Volcano1::FIRE_VENT;
}

bool QuestWalk::wallVent(const world::Area& area, int x, int y) {
    using world::quest::Volcano1;
    if (x != Volcano1::FIRE_WALL_X || !dynamic_cast<const Volcano1*>(&area)) return false;
    const int c = code(area, x, y) - area.layout().firstMisc();
    return c == Volcano1::FIRE_VENT || c == Volcano1::PAINTED_VENT;
}

bool QuestWalk::wallFirst(const world::Area& area) const {
    if (crossed_.count(area.location) || !dynamic_cast<const world::quest::Volcano1*>(&area)) return false;
    return std::any_of(burns_.begin(), burns_.end(), [&](const auto& b) {
        return std::get<0>(b) == area.location && std::get<1>(b) == world::quest::Volcano1::FIRE_WALL_X;
    });
}

bool QuestWalk::pastWall(const world::Area& area, int cx, int cy) const {
    return crossed_.count(area.location) && wallVent(area, cx, cy);
}

std::function<bool(int, int)> QuestWalk::avoid(const world::Area& area) const {
    return [this, &area](int cx, int cy) { return burns_.count({area.location, cx, cy}) > 0; };
}

std::function<bool(int, int)> QuestWalk::unseen(const world::Area& area) const {
    return [this, &area](int cx, int cy) {
        return burns_.count({area.location, cx, cy}) > 0 || (sight_ && !explored(area, cx, cy));
    };
}

bool QuestWalk::explored(const world::Area& area, int x, int y) {
    return area.contains(x, y) && !world::Tile::isHidden(area.getTile(x, y));
}

std::optional<std::pair<int, int>> QuestWalk::light() {
    if (!Main::isArea()) return std::nullopt;
    auto& view = Main::getArea();
    const kit::Stage* stage = view.stage();
    for (int i = 0; stage && i < view.numChildren(); ++i) {
        const auto* wisp = dynamic_cast<const world::quest::WillWisp*>(view.getChildAt(i));
        if (!wisp) continue;
        const kit::Point at = wisp->localToGlobal({0, 0});
        if (at.x < 0 || at.y < 0 || at.x >= stage->stageWidth() || at.y >= stage->stageHeight()) return std::nullopt;
        return std::make_pair(wisp->curx / Main::TILE_SIZE, wisp->cury / Main::TILE_SIZE);
    }
    return std::nullopt;
}

template <class Score>
std::optional<std::array<int, 4>> QuestWalk::bestStep(const world::Area& area, int sx, int sy, Score score, bool groupsToo) const {
    const int w = area.getTileWidth(), h = area.getTileHeight();
    auto index = [w](int x, int y) { return y * w + x; };
    const auto l = area.layout();
    // What lies on the ground is taken on the way, a group fought: both stand in the way
    // only until they are bumped into.
    auto inTheWay = [&](int x, int y) {
        const int c = code(area, x, y);
        return c >= 0 && c < l.firstSpecial();
    };
    const auto closed = unseen(area);
    constexpr int FAR = 1 << 30;
    std::vector<int> cost(static_cast<size_t>(w) * h, FAR), from(static_cast<size_t>(w) * h, -1);
    using Entry = std::pair<int, int>;  // cost, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[static_cast<size_t>(index(sx, sy))] = 0;
    open.push({0, index(sx, sy)});
    std::optional<std::tuple<double, int, int>> best;  // score, cost, cell
    constexpr std::array<std::array<int, 2>, 4> STEPS{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};
    while (!open.empty()) {
        const auto [c, at] = open.top();
        open.pop();
        if (c != cost[static_cast<size_t>(at)]) continue;
        const int ax = at % w, ay = at / w;
        if (groupsToo || !isGroup(area, ax, ay))
            if (auto sc = score(ax, ay, c); sc && (!best || std::make_pair(*sc, c) < std::make_pair(std::get<0>(*best), std::get<1>(*best))))
                best = std::make_tuple(*sc, c, at);
        for (auto [dx, dy] : STEPS) {
            const int x = ax + dx, y = ay + dy;
            if (!area.contains(x, y) || closed(x, y)) continue;
            int step = 1;
            if (isGroup(area, x, y)) {
                if (beaten_.count(code(area, x, y) / world::EventLayout::MEMBERS)) continue;
                step = GROUP_DETOUR;
            } else if (!inTheWay(x, y) && world::Tile::isBlocking(area.getTile(x, y), area)) {
                continue;
            }
            const int next = index(x, y);
            if (c + step >= cost[static_cast<size_t>(next)]) continue;
            cost[static_cast<size_t>(next)] = c + step;
            from[static_cast<size_t>(next)] = at;
            open.push({c + step, next});
        }
    }
    if (!best || std::get<2>(*best) == index(sx, sy)) return std::nullopt;
    std::vector<int> way;  // from the best cell back to the first step
    for (int at = std::get<2>(*best); at != index(sx, sy); at = from[static_cast<size_t>(at)]) way.push_back(at);
    // What stands in the way is what the step heads into first.
    int target = std::get<2>(*best);
    for (auto it = way.rbegin(); it != way.rend(); ++it)
        if (inTheWay(*it % w, *it / w)) {
            target = *it;
            break;
        }
    return std::array<int, 4>{way.back() % w - sx, way.back() / w - sy, target % w, target / w};
}

std::optional<std::array<int, 4>> QuestWalk::hunt(const world::Area& area, int x, int y) {
    if (doubt_ > 0) --doubt_;
    if (auto lit = light(); lit && doubt_ == 0) {
        const int lx = lit->first, ly = lit->second;
        // Where the party can go to the light, it goes; where the light hangs over what
        // blocks, it goes as near as the ground allows, and in time stops trusting it.
        auto way = bestStep(area, x, y, [&](int cx, int cy, int) -> std::optional<double> {
            if (cx == lx && cy == ly) return 0.0;
            return std::nullopt;
        }, true);
        lightSteps_ = way ? 0 : lightSteps_ + 1;
        if (!way) way = bestStep(area, x, y, [&](int cx, int cy, int) -> std::optional<double> { return std::hypot(cx - lx, cy - ly); }, true);
        if (lightSteps_ > LIGHT_PATIENCE) {
            if (std::getenv("ROAD_TRACE")) std::printf("    the light doubted at (%d, %d), the light at (%d, %d)\n", x, y, lx, ly);
            doubt_ = LIGHT_DOUBT, lightSteps_ = 0;
        } else if (way) {
            following_ = "light";
            if (const char* t = std::getenv("ROAD_TRACE"); t && std::string(t) == "2")
                std::printf("    light at (%d, %d), party at (%d, %d), heading for (%d, %d), %d steps short of it\n", lx, ly, x, y,
                            (*way)[2], (*way)[3], lightSteps_);
            return way;
        }
    }
    // A cell at the edge of the known ground: one the party can stand on, or a group or
    // what lies on the ground that stands between it and what is still unexplored.
    const auto l = area.layout();
    auto edge = [&](int cx, int cy) {
        const int c = code(area, cx, cy);
        const bool inTheWay = c >= 0 && c < l.firstSpecial();
        if (!explored(area, cx, cy) || (!inTheWay && world::Tile::isBlocking(area.getTile(cx, cy), area))) return false;
        auto unknown = [&](int nx, int ny) { return area.contains(nx, ny) && !explored(area, nx, ny); };
        return unknown(cx - 1, cy) || unknown(cx + 1, cy) || unknown(cx, cy - 1) || unknown(cx, cy + 1);
    };
    following_ = mark_ ? "mark" : "edge";
    auto way = bestStep(area, x, y, [&](int cx, int cy, int steps) -> std::optional<double> {
        if (!edge(cx, cy)) return std::nullopt;
        // Toward the mark as the crow flies, a long way round counting against it.
        if (mark_) return std::hypot(cx - mark_->first, cy - mark_->second) + steps * MARK_STEP_WEIGHT;
        return double(steps);
    }, true);
    if (!way && std::getenv("ROAD_TRACE")) {
        int reached = 0, edges = 0;
        bestStep(area, x, y, [&](int cx, int cy, int) -> std::optional<double> {
            ++reached;
            edges += edge(cx, cy);
            return std::nullopt;
        });
        std::printf("    hunt at (%d, %d): %d cells reached, %d of them edges; light %s, doubt %d\n", x, y, reached, edges,
                    light() ? "seen" : "unseen", doubt_);
    }
    return way;
}

std::optional<std::array<int, 4>> QuestWalk::sightTowards(const world::Area& area, int x, int y, int state) {
    const auto l = area.layout();
    const auto hidden = unseen(area);
    const int fountain = l.firstSpecial() + world::EventLayout::HEAL_FOUNTAIN;
    if (hurt())
        if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return explored(area, cx, cy) && code(area, cx, cy) == fountain; }, hidden))
            return way;
    auto wanted = [&](int cx, int cy) { return explored(area, cx, cy) && this->wanted(area, cx, cy, state); };
    if (wallFirst(area)) {
        auto crossing = [&](int cx, int cy) { return wallVent(area, cx, cy) && wanted(cx, cy); };
        if (auto way = newcomer_walk::firstStep(area, x, y, crossing, hidden)) return way;
        if (auto lane = laneGroup(area, x, y, crossing))
            if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return std::make_pair(cx, cy) == *lane; }, hidden))
                return way;
    }
    if (auto way = newcomer_walk::firstStep(area, x, y, wanted, hidden)) return way;
    if (auto lane = laneGroup(area, x, y, wanted))
        if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return std::make_pair(cx, cy) == *lane; }, hidden))
            return way;
    return hunt(area, x, y);
}

double QuestWalk::teamHp() {
    double sum = 0;
    for (const auto& f : Main::player_team) sum += f->hp();
    return sum;
}

int QuestWalk::questState(const world::Area& area) {
    auto* quest = dynamic_cast<const world::quest::Quest*>(&area);
    return quest ? quest->state : 0;
}

bool QuestWalk::seen(const world::Area& area, int c) {
    const int m = c - area.layout().firstMisc();
    if (dynamic_cast<const world::quest::Woods1*>(&area)) return area.isMiscVisible(m) || m == world::Area::CHECKPOINT;
    // An open place walked to its guardian (a sealed area): its ambushes lie hidden.
    if (!dynamic_cast<const world::quest::Quest*>(&area)) return area.isMiscVisible(m);
    return !(dynamic_cast<const world::quest::Volcano1*>(&area) && m == world::quest::Volcano1::HIDDEN_VENT);
}

int QuestWalk::code(const world::Area& area, int x, int y) {
    return world::Tile::unpackEvent(area.getTile(x, y)) - 1;
}

bool QuestWalk::isGroup(const world::Area& area, int x, int y) {
    const int c = code(area, x, y);
    return c >= 0 && c < area.layout().firstItem();
}

bool QuestWalk::wanted(const world::Area& area, int cx, int cy, int state) const {
    const int c = code(area, cx, cy);
    return c >= area.layout().firstMisc() && seen(area, c) && tried_.fresh(cx, cy, state) && !leadsOut_.count({area.location, cx, cy}) &&
           !burning_.count({area.location, c}) && !burns_.count({area.location, cx, cy}) && !pastWall(area, cx, cy) &&
           !(c == area.layout().firstMisc() + world::Area::CHECKPOINT && strongDown());
}

std::vector<FollowerPtr> QuestWalk::byStrength() {
    std::vector<FollowerPtr> all(Main::player_team.begin(), Main::player_team.end());
    all.insert(all.end(), Main::player_reserves.begin(), Main::player_reserves.end());
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->level > b->level; });
    return all;
}

bool QuestWalk::fallenBehind() {
    const auto all = byStrength();
    const size_t n = std::min(all.size(), Main::player_team.size());
    return std::any_of(all.begin(), all.begin() + static_cast<long>(n), [](const auto& f) {
        return f->hp() <= 0 && std::find(Main::player_team.begin(), Main::player_team.end(), f) == Main::player_team.end();
    });
}

bool QuestWalk::strongDown() {
    const auto all = byStrength();
    const size_t n = std::min(all.size(), Main::player_team.size());
    return std::any_of(all.begin(), all.begin() + static_cast<long>(n), [](const auto& f) { return f->hp() <= 0; });
}

void QuestWalk::fieldStrongest() {
    auto all = byStrength();
    const auto n = static_cast<long>(std::min(all.size(), Main::player_team.size()));
    Main::setReserve({all.begin() + n, all.end()});
    Main::setActive({all.begin(), all.begin() + n});
}

std::optional<std::array<int, 4>> QuestWalk::towards(const world::Area& area, int x, int y, int state) const {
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
    // In an open place walked to its guardian (a sealed area), the party makes for it
    // through the groups and over what lies in its lane, and leaves the rest for the
    // training walks.
    const bool openPlace = !dynamic_cast<const world::quest::Quest*>(&area);
    const int chest = l.firstSpecial() + world::EventLayout::CHEST;
    if (auto way = openPlace ? std::nullopt : newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) {
            int c = code(area, cx, cy);
            return (c >= l.firstItem() && c < l.firstSpecial()) || c == chest || (c - l.firstSpecial() >= world::EventLayout::UNIQUE_CHEST && c < l.firstMisc() - 1);
        }, avoid(area)))
        return way;
    if (auto lane = laneGroup(area, x, y, wanted, openPlace))
        if (auto way = newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return std::make_pair(cx, cy) == *lane; }, avoid(area)))
            return way;
    return newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) {
        int c = code(area, cx, cy);
        return c >= 0 && c < l.firstItem() && !beaten_.count(c / world::EventLayout::MEMBERS);
    }, avoid(area));
}

void QuestWalk::dump(const world::Area& area, int px, int py) {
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

world::EventLayout QuestWalk::l(const world::Area& area) {
    return area.layout();
}

bool QuestWalk::reachable(const world::Area& area, int x, int y, int event) {
    return newcomer_walk::firstStep(area, x, y, [&](int cx, int cy) { return code(area, cx, cy) == event; }).has_value();
}

bool QuestWalk::eat() {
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

QuestWalk::Step QuestWalk::rest(const char* why) {
    if (std::getenv("ROAD_TRACE")) std::printf("    rest: %s\n", why);
    return Step::Rest;
}

bool QuestWalk::spent() {
    const auto& d = Main::player;
    return d && 4 * (d->mp_deity + d->mp_follower) < d->max_deity + d->max_follower;
}

bool QuestWalk::worn() {
    size_t low = 0;
    for (const auto& f : Main::player_team) low += f->hp() < HURT * f->max_hp();
    return 2 * low >= Main::player_team.size();
}

bool QuestWalk::hurt() {
    return std::any_of(Main::player_team.begin(), Main::player_team.end(),
                       [](const auto& f) { return f->hp() < HURT * f->max_hp(); });
}

void QuestWalk::press(int dx, int dy) {
    newcomer_walk::pressArrow(harness_, dx, dy);
    unanswered_ = true;
}

} // namespace quest_walk
