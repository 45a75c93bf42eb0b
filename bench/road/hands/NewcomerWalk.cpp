/*
 * Plays a new game frame by frame, deciding from the screen on show what to do next. until() calls
 * step() over and over, and step() hands each turn to the game-over, battle, open-window, map or
 * area handling. The map handling picks a place and enters it; the area handling walks toward a
 * target or leaves; a battle is noted when first seen and recorded once it has a result. What
 * these turns share is the place being visited, the target last walked into, the battle on show
 * and the places used up, so a battle must be settled before the next choice reads them.
 */
#include "NewcomerWalk.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "AreaFights.h"
#include "OutgrownFollowers.h"
#include "ReachWorth.h"
#include "TeamFill.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Keyboard.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/Equipment.h"
#include "model/FollowerType.h"
#include "transition/Mosaic.h"
#include "ui/items/EquipmentList.h"
#include "world/AreaRenderer.h"
#include "world/EnemyGroup.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/Followers.h"

namespace newcomer_walk {

template <class Fights>
void NewcomerWalk::swapInStronger(std::vector<FollowerPtr>& team, std::vector<FollowerPtr>& reserves, Fights fights) const {
    // The first predicate marks the starter by its type id, so it keeps its place. The second
    // narrows the caller's test to followers with hit points left.
    reach_worth::swapForWorth(
        team, reserves, &story_battle::strength, &newcomer::lineUp, [this](const FollowerPtr& f) { return f->type->id == starter_; },
        [&](const FollowerPtr& f) { return fights(f) && f->hp() > 0; });
}

void pressArrow(FrameHarness& harness, int dx, int dy) {
    // A horizontal move wins when both parts are set: (1, -1) presses RIGHT.
    const int key = dx < 0 ? kit::Keyboard::LEFT : dx > 0 ? kit::Keyboard::RIGHT : dy < 0 ? kit::Keyboard::UP : kit::Keyboard::DOWN;
    // The key is down for the one frame run here and up before the next, so each call is a press
    // of its own.
    harness.headless->keyDown(key);
    harness.steps(1);
    harness.headless->keyUp(key);
}

// The name is compared whole in resume(), so a change made later has no effect until resume()
// builds the places again.
void NewcomerWalk::stayIn(std::string place) {
    only_ = std::move(place);
}

void NewcomerWalk::withPersonsHands(size_t wanted) {
    // Kept as the base number: fight() adds the followers set aside to it anew each time it uses
    // the hands.
    handsWant_ = wanted;
    hands_.emplace(harness_, wanted, seed_, false);
}

FollowerList NewcomerWalk::owned() {
    FollowerList all = Main::player_team;
    all.insert(all.end(), Main::player_reserves.begin(), Main::player_reserves.end());
    return all;
}

// The places are listed only once the map is quiet, since resume() keeps those visible at that
// moment.
bool NewcomerWalk::start() {
    Main::instance->initPlayer("Walk", 0, plan_.alignment, starter_);
    return harness_.until(quietOnMap) && resume();
}

bool NewcomerWalk::resume() {
    // Places are kept as indexes into MapPoint::list, so that list must keep its order during the
    // walk. Clearing first lets resume() be called again without listing a place twice; what is
    // known of exhausted or poorly paying places stays.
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

// Without keepWithinDeity this is the team's size plus those set aside: 4 + 1 = 5. With it, the
// shortage of usable fighters is added to everyone owned: 6 owned, of whom 3 can fight, in a team
// of 4 gives 6 + 1 = 7; with 4 fighters or more it stays at 6, so nobody further is asked for.
size_t NewcomerWalk::wanted() const {
    const auto all = owned();
    if (!withinDeity_ || !Main::player) return team_ + fallen_.setAside(all);
    size_t fighters = 0;
    for (const auto& f : all) fighters += f->level <= Main::player->level && !fallen_.setAside(f);
    return all.size() + (fighters < team_ ? team_ - fighters : 0);
}

void NewcomerWalk::fillTeam() const {
    // The work is done on copies, so the game's own lists change only if the outcome differs.
    auto team = Main::player_team;
    auto reserves = Main::player_reserves;
    auto withinDeity = [this](const FollowerPtr& f) { return !withinDeity_ || !Main::player || f->level <= Main::player->level; };
    auto fights = [&](const FollowerPtr& f) { return withinDeity(f) && !fallen_.setAside(f); };
    // The namespace is spelled out because the member of the same name hides the free function. It
    // gets two tests: the strict one for those who should fight, and the looser one, which admits
    // followers set aside.
    newcomer_walk::fillTeam(team, reserves, team_, fights, withinDeity);
    if (stronger_) swapInStronger(team, reserves, fights);
    // Lining up comes last, since filling and swapping may both change who stands in the team.
    team = newcomer::lineUp(team);
    // The order counts in this comparison too, so a team that was merely lined up anew is still
    // written back.
    if (team == Main::player_team && reserves == Main::player_reserves) return;
    Main::setReserve(reserves);
    Main::setActive(team);
}

// The limit counts calls of step(), and only running into it sets stuck_; a walk that has
// exhausted its places returns false without it. With no places at all the test holds at once, so
// the walk ends after one step.
bool NewcomerWalk::until(int level) {
    for (long frame = 0; frame < FRAME_LIMIT; ++frame) {
        if (step(level)) return true;
        if (std::all_of(places_.begin(), places_.end(), [this](int p) { return exhausted_.count(p) > 0; }))
            return false;
    }
    stuck_ = true;
    return false;
}

int NewcomerWalk::won() const {
    return static_cast<int>(std::count_if(battles_.begin(), battles_.end(), [](const Fought& b) { return b.won; }));
}

int NewcomerWalk::firstBattle() const {
    return battles_.empty() ? -1 : battles_.front().won;
}

bool NewcomerWalk::quietOnMap() {
    return Main::isMap() && nothingOpen();
}

// A running mosaic counts as something open, so neither the map nor the area is acted on during
// the transition.
bool NewcomerWalk::nothingOpen() {
    return Main::menus.empty() && !Main::open_menu && !mosaicRunning();
}

bool NewcomerWalk::mosaicRunning() {
    auto* m = Main::instance->numChildren() > 0 ? dynamic_cast<transition::Mosaic*>(Main::instance->getChildAt(0)) : nullptr;
    return m && m->running();
}

void NewcomerWalk::learnSpells() {
    if (Main::player && Main::player->spellsAvailable() > 0) newcomer::learnSpells(Main::player, plan_.order(seed_));
}

// The order of the checks matters: a finished battle is settled before windows, map or area are
// looked at, so its result already counts when the next target is chosen. Only the map can report
// the goal reached.
bool NewcomerWalk::step(int level) {
    if (auto* over = dynamic_cast<GameOver*>(Main::instance->getView())) {
        settleBattle();
        // The autosave brings back an earlier state of the area, so a chest walked into before the
        // defeat must not be compared with it.
        opening_ = {-1, -1, 0};
        // This must come before see() below, which records the screen. The screen can last several
        // frames, and the check moves the walk on once for it, not once a frame.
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
    // The battle screen may be gone while battle_ still holds the finished battle; this does
    // nothing when none is pending.
    settleBattle();
    if (!nothingOpen()) {
        dismiss();
        return false;
    }
    // With nothing open, the count starts afresh, so the next window gets its full time before it
    // is taken for stuck.
    dismisser_.restartCount();
    if (Main::isMap()) return onMap(level);
    if (Main::isArea()) onArea(level);
    else harness_.steps(1);
    return false;
}

void NewcomerWalk::fight() {
    auto battle = Main::getBattle().battle;
    // Comparing the pointers also catches a battle that follows another with no other screen
    // between them.
    if (battle != battle_) begin(battle);
    // A person busy in an item's window of its own over the battle is left to it.
    bool ownWindow = false;
    if (hands_ && battle->result == Battle::IN_PROGRESS) {
        hands_->wantOwned(handsWant_ + fallen_.setAside(owned()));
        // Running is allowed only from a group of a known band; a battle outside the bands, such
        // as a quest's, is fought out.
        hands_->mayRun(band_ != OTHER_BAND && band_ < area_fights::BANDS);
        ownWindow = hands_->act(*battle);
    }
    else if (battle->result == Battle::IN_PROGRESS && Main::menus.empty())
        story_battle::actLikeAPlayer(harness_, *battle, {.wanted = wanted(), .apples = true, .stronger = stronger_});
    // Escape is held back while the hands use a window of their own, which it would close under
    // them.
    if (!ownWindow && (!Main::menus.empty() || Main::open_menu)) dismiss();
    else harness_.steps(1);
}

void NewcomerWalk::begin(const std::shared_ptr<Battle>& battle) {
    // The fields below are reused, so an earlier battle must be recorded before they are
    // overwritten.
    settleBattle();
    battle_ = battle;
    battleCt_ = Main::ct;
    band_ = OTHER_BAND;
    place_ = visiting_;
    if (Main::isBattle() && visiting_ >= 0 && !battle->team2.empty()) {
        auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[static_cast<size_t>(visiting_)].get());
        if (place && place->area && place->area->events) {
            const auto& groups = place->area->events->enemy_groups;
            // The group is the one that holds the first foe, and five groups make a band: groups 0
            // to 4 are band 0, group 7 is band 1. With no match the band stays OTHER_BAND.
            for (size_t g = 0; g < groups.size(); ++g)
                if (std::find(groups[g]->team.begin(), groups[g]->team.end(), battle->team2.front()) != groups[g]->team.end())
                    band_ = static_cast<int>(g) / GROUPS_PER_BAND;
        }
    }
    // Experience is noted at the start so that settleBattle() can subtract it. Followers converted
    // during the battle are not in this list and don't count toward the share.
    expBefore_.clear();
    for (const auto& f : battle->team1) expBefore_.emplace_back(f, f->exp);
}

void NewcomerWalk::settleBattle() {
    // Called from several places; this check and the reset at the end make each battle count once.
    if (!battle_ || battle_->result == Battle::IN_PROGRESS) return;
    spent_.battleFrames += Main::ct - battleCt_;
    Fought fought{place_, band_, battle_->result == Battle::TEAM1_VICTORY, -1, battle_->team1.size() + battle_->escape1.size(),
                  Main::ct - battleCt_};
    // The share is the largest gain among those still standing: gains of 3 and 5 beside a fallen
    // follower's 9 give 5. It stays -1 when none stands.
    for (const auto& [f, exp] : expBefore_)
        if (f->hp() > 0) fought.share = std::max(fought.share, f->exp - exp);
    // Running away lands here as well as losing, so target_ must still name what the party walked
    // into.
    if (!fought.won) avoided_.insert(target_);
    else {
        FollowerList fighters;
        for (const auto& [f, exp] : expBefore_) fighters.push_back(f);
        fallen_.won(fighters);
    }
    // A battle not won pays 0, whatever experience was gained.
    if (fought.place >= 0) paid_.paid(fought.place, fought.won ? fought.share : 0);
    battles_.push_back(fought);
    if (std::getenv("WALK_TRACE")) {
        const auto* where = fought.place >= 0 ? map::MapPoint::list[static_cast<size_t>(fought.place)].get() : nullptr;
        std::printf("    battle at %s (%ld frames) band %d %s share %d team %zu:", where ? where->name.c_str() : "-", fought.frames,
                    fought.band, fought.won ? "won" : battle_->escape1.empty() ? "LOST" : "RAN", fought.share, fought.teamSize);
        for (const auto& f : Main::player_team) std::printf(" %s L%d(%d) hp %.1f/%.1f;", f->type->name.c_str(), f->level + 1, f->exp, f->hp(), f->max_hp());
        std::printf(" reserves %zu deity L%d exp %d mp %d/%d apples %d conv %zu\n", Main::player_reserves.size(), Main::player->level + 1, Main::player->exp, Main::player->mp_deity, Main::player->max_deity, Main::item_list[0], battle_->converted.size());
    }
    battle_.reset();
    expBefore_.clear();
}

void NewcomerWalk::dismiss() {
    dismisser_.next();
    harness_.steps(1);
}

bool NewcomerWalk::onMap(int level) {
    // Cleared so that a battle met on the map isn't credited to the last place visited.
    visiting_ = -1;
    fillTeam();
    noteLevels();
    equipFromBag();
    learnSpells();
    if (reached(level)) return true;
    // One round at most. next_ moves past places that are skipped but stays on the one entered;
    // leave() moves it on. With 3 places, a next_ of 5 means index 2.
    for (size_t tries = 0; tries < places_.size(); ++tries) {
        int point = places_[next_ % places_.size()];
        if (!exhausted_.count(point) && !passOver(point)) {
            visiting_ = point;
            map::MapPoint::list[static_cast<size_t>(point)]->enter();  // "Travel" in the point's window
            harness_.steps(1);
            return false;
        }
        ++next_;
    }
    return false;
}

void NewcomerWalk::onArea(int level) {
    auto& view = Main::getArea();
    auto* party = view.party();
    // Choices are made only while the party stands on a cell, not in the middle of a step.
    if (!party || !party->standing()) {
        harness_.steps(1);
        return;
    }
    // The place is unknown when the area was not entered through onMap(), as after a load. It must
    // be set before the targets are weighed, because key() builds on it.
    if (visiting_ < 0) visiting_ = locationOf(*view.area);
    // Comes before any leave(), which forgets the chest waiting to be counted.
    countOpened(*view.area);
    fillTeam();
    noteLevels();
    noteFarTargets(*view.area, party->tileX(), party->tileY());
    equipFromBag();
    learnSpells();
    if (reached(level) || needsRest() || (passOver(visiting_) && view.area->canLeave())) {
        leave();
        return;
    }
    // The first battle comes first, against the nearest group, as a new game's does.
    std::optional<std::array<int, 4>> way;
    // Chests are tried first once a battle has been fought; failing that, the second search takes
    // any target.
    if (!battles_.empty()) way = nearest(*view.area, party->tileX(), party->tileY(), true);
    if (!way) way = nearest(*view.area, party->tileX(), party->tileY(), false);
    if (!way) {
        exhausted_.insert(visiting_);
        leave();
        return;
    }
    auto [dx, dy, tx, ty] = *way;
    // True only when this step goes into the target itself: from (4, 7) a step of (1, 0) reaches
    // (5, 7), but not (6, 7). Setting target_ earlier would blame the wrong group for a battle met
    // on the way.
    if (party->tileX() + dx == tx && party->tileY() + dy == ty) {
        target_ = key(*view.area, tx, ty);
        if (isChest(*view.area, tx, ty)) opening_ = {tx, ty, world::Tile::unpackEvent(view.area->getTile(tx, ty))};
    }
    press(dx, dy);
}

bool NewcomerWalk::passOver(int place) const {
    return paid_.passOver(place, places_, [this](int p) { return !exhausted_.count(p); });
}

int NewcomerWalk::locationOf(const world::Area& area) const {
    // The area is matched by address, so an equal copy of it would not be found.
    for (int point : places_)
        if (auto* place = dynamic_cast<map::MapLocation*>(map::MapPoint::list[static_cast<size_t>(point)].get());
            place && place->area.get() == &area)
            return point;
    return -1;
}

void NewcomerWalk::leave() {
    // The cell belongs to this area and would mean another spot in the next one.
    opening_ = {-1, -1, 0};
    ++next_;
    // What the pause menu's "Leave Area" does with a place that may be left.
    if (auto area = Main::getArea().area; area->canLeave()) area->leave();
    harness_.steps(1);
}

void NewcomerWalk::press(int dx, int dy) {
    // A press that bumps into something counts as well as one that moves the party.
    ++spent_.cells;
    newcomer_walk::pressArrow(harness_, dx, dy);
}

void NewcomerWalk::equipFromBag() {
    std::vector<int> owned;
    // Each piece gets an entry of its own, so two of id 7 give 7, 7. The count is held at zero or
    // above because a negative one would turn into a huge size_t.
    for (size_t id = 0; id < Main::equipment_list.size() && id < Equipment::list.size(); ++id)
        if (Equipment::list[id] && Equipment::list[id]->damage > 0)
            owned.insert(owned.end(), static_cast<size_t>(std::max(Main::equipment_list[id], 0)), static_cast<int>(id));
    if (owned.empty()) return;
    auto damage = [](int id) { return Equipment::list[static_cast<size_t>(id)]->damage; };
    // Equal damage keeps the order of the ids, so the same bag is handed out in the same way each
    // time.
    std::stable_sort(owned.begin(), owned.end(), [&](int a, int b) { return damage(a) > damage(b); });
    for (int id : owned) {
        const auto& w = Equipment::list[static_cast<size_t>(id)];
        const int kind = w->ranged ? 2 : 1;
        for (const auto& f : Main::player_team) {
            auto held = f->getEquip(kind);
            // Equal damage is no reason to swap; otherwise two like weapons would change hands at
            // every call.
            if (!f->canEquip(kind, w) || (held && held->damage >= w->damage)) continue;
            ui::EquipmentList::give(Main::equipment_list, id, *f);
            ++weapons_;
            break;
        }
    }
}

bool NewcomerWalk::reached(int level) const {
    // Checked first, as all_of below would also pass a team that is still short.
    if (Main::player_team.size() < team_) return false;
    if (withinDeity_ && Main::player &&
        outgrown::waitsForDeity(Main::player_team, Main::player_reserves, Main::player->level, starter_, story_battle::strength))
        return false;
    if (withinDeity_ && Main::player) level = std::min(level, newcomer::shown(Main::player->level));
    return std::all_of(Main::player_team.begin(), Main::player_team.end(),
                       [level](const auto& f) { return newcomer::shown(f->level) >= level; });
}

void NewcomerWalk::noteFarTargets(const world::Area& area, int px, int py) {
    if (!sight_) return;
    // The window is 11 cells wide and 7 high, with the party in the middle.
    for (int ty = py - ON_SCREEN_Y; ty <= py + ON_SCREEN_Y; ++ty)
        for (int tx = px - ON_SCREEN_X; tx <= px + ON_SCREEN_X; ++tx) {
            if (!area.contains(tx, ty) || world::Tile::isHidden(area.getTile(tx, ty)) || !isTarget(area, tx, ty, false))
                continue;
            // Marked before the path is tried, so a target is judged once, from where it was first
            // seen, even if the party later comes closer.
            if (!farSeen_.insert({visiting_, tx, ty}).second) continue;
            const int dist = world::Followers::canMove(tx, ty, area) ? 0 : 1;
            if (!world::Followers::pathfind(tx, ty, px, py, dist, area, nullptr, world::Followers::CLICK_RANGE,
                                            world::Followers::CLICK_RANGE))
                ++spent_.farTargets;
        }
}

void NewcomerWalk::noteLevels() {
    if (!Main::player || Main::player_team.size() < team_) return;
    for (int level : watched_) {
        // Several watched levels can be recorded in one call, each only the first time.
        if (std::any_of(reached_.begin(), reached_.end(), [level](const Reached& r) { return r.level == level; })) continue;
        if (newcomer::shown(Main::player->level) < level) continue;
        if (!std::all_of(Main::player_team.begin(), Main::player_team.end(),
                         [level](const auto& f) { return newcomer::shown(f->level) >= level; }))
            continue;
        const int all = static_cast<int>(battles_.size());
        // Battles run from count as lost here. spent_ is copied, so later spending doesn't alter
        // the entry.
        reached_.push_back({level, won(), all - won(), Main::ct, spent_});
    }
}

bool NewcomerWalk::needsRest() {
    const Deity& d = *Main::player;
    // Both kinds of mana are pooled: 10 + 5 out of 20 + 12 is below 16, so the party rests.
    // Exactly half is still enough.
    if (d.mp_deity + d.mp_follower < HURT * (d.max_deity + d.max_follower)) return true;
    return std::any_of(Main::player_team.begin(), Main::player_team.end(),
                       [](const auto& f) { return f->hp() < HURT * f->max_hp(); });
}

std::tuple<int, int, int> NewcomerWalk::key(const world::Area& area, int x, int y) const {
    // Event 0 means an empty cell, so taking 1 off gives codes from 0 and -1 for nothing.
    int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
    // The -1 in place of x marks a group, since no cell has that column. All members of a group
    // share one key: were MEMBERS 4, codes 8 to 11 would all name group 2.
    if (code >= 0 && code < area.layout().firstItem()) return {visiting_, -1, code / world::EventLayout::MEMBERS};
    return {visiting_, x, y};
}

void NewcomerWalk::countOpened(const world::Area& area) {
    auto [x, y, event] = opening_;
    if (x < 0 || !area.contains(x, y)) return;
    // An unchanged event means the chest is still shut, so it stays pending and is looked at again
    // on a later turn.
    if (world::Tile::unpackEvent(area.getTile(x, y)) == event) return;
    opening_ = {-1, -1, 0};
    // opening_ is set only for chests, so whatever is not a treasure chest here is a unique one.
    const int k = event - 1 - area.layout().firstSpecial();
    (k == world::EventLayout::CHEST ? chests_ : unique_) += 1;
}

bool NewcomerWalk::isChest(const world::Area& area, int x, int y) {
    int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
    return code - area.layout().firstSpecial() == world::EventLayout::CHEST || isUnique(area, x, y);
}

bool NewcomerWalk::isUnique(const world::Area& area, int x, int y) {
    int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
    auto l = area.layout();
    int k = code - l.firstSpecial();
    // Unique chests take l.unique codes in a row from UNIQUE_CHEST on; with l.unique at 2 those
    // are the first two, and later specials are left out.
    return code >= l.firstSpecial() && k >= world::EventLayout::UNIQUE_CHEST && k - world::EventLayout::UNIQUE_CHEST < l.unique;
}

bool NewcomerWalk::isTarget(const world::Area& area, int x, int y, bool chestsOnly) const {
    int code = world::Tile::unpackEvent(area.getTile(x, y)) - 1;
    // key() uses visiting_, so the answer fits only the area being visited.
    if (code < 0 || avoided_.count(key(area, x, y))) return false;
    auto l = area.layout();
    // Codes below the specials are group members and loose rewards.
    if (code < l.firstSpecial()) return !chestsOnly;
    // A unique chest may be trapped: a newcomer opens them once its team is whole.
    return code - l.firstSpecial() == world::EventLayout::CHEST ||
           (isUnique(area, x, y) && Main::player_team.size() >= team_);
}

std::optional<std::array<int, 4>> NewcomerWalk::nearest(const world::Area& area, int sx, int sy, bool chestsOnly) const {
    // Without sight the whole area is known, hidden cells included.
    if (!sight_) return firstStep(area, sx, sy, [&](int x, int y) { return isTarget(area, x, y, chestsOnly); });
    auto seen = [&area](int x, int y) { return !world::Tile::isHidden(area.getTile(x, y)); };
    // Unseen cells are neither targets nor walked through here, so the way leads over explored
    // ground alone.
    auto way = firstStep(
        area, sx, sy, [&](int x, int y) { return seen(x, y) && isTarget(area, x, y, chestsOnly); },
        [&](int x, int y) { return !seen(x, y); });
    // A search for chests stops here, so that the caller can look for seen groups before
    // exploring.
    if (way || chestsOnly) return way;
    // Nothing seen is left to make for: on toward the nearest cell not seen yet.
    return firstStep(area, sx, sy, [&](int x, int y) { return !seen(x, y); });
}

bool loadOnMap(FrameHarness& harness, kit::ByteArray& bytes) {
    Main::closeAll();
    // Rewound so that the same buffer can be loaded again after an earlier read.
    bytes.setPosition(0);
    // The wait for the map begins only if the load was accepted. The places are not listed here;
    // resume() does that.
    return Main::load(bytes, false) && harness.until(NewcomerWalk::quietOnMap);
}

} // namespace newcomer_walk
