// Battles started from the map: the enemy side, the group and its prize taken off the
// map, the guard message, the prize on victory, reinforcements and the way back.
#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "kit/MainThread.h"
#include "kit/Random.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/DialogBox.h"
#include "ui/TextLines.h"
#include "world/Area.h"
#include "world/Events.h"
#include "world/Followers.h"

namespace world {

namespace {

constexpr int AREA_BATTLE_NEUTRAL = 1;
constexpr double CHEST_BY_LUCK = 0.125;
constexpr double REINFORCEMENT_CHANCE = 0.5;
constexpr int LAST_QUIET_LOCATION = 22;  // locations above it may send reinforcements

// A count of 0 still answers 0, so callers need a non-empty list.
int pickIndex(size_t count) { return static_cast<int>(std::floor(static_cast<double>(count) * kit::random())); }

} // namespace

// Ends one above the strongest member, or at the given level if that is higher already. From level
// 5 with members of 3, 5 and 7 it goes to 6 and then 8.
int Area::getEnemyLevel(int level, const world::EnemyGroup& group) {
    for (const auto& f : group.team)
        if (f->level >= level) level = f->level + 1;
    return level;
}

std::shared_ptr<Battle> Area::enemySide(const world::EnemyGroup& group, bool reinforcement, int levelBonus) const {
    Deity::Ptr player = Main::player_team.empty() ? Main::player : Main::player_team.front()->owner;
    int level = getEnemyLevel(player ? player->level : 0, group) + levelBonus;
    auto enemy = std::make_shared<Deity>(AREA_BATTLE_NEUTRAL, level);
    auto battle = std::make_shared<Battle>(player, enemy);
    battle->team1 = Main::player_team;
    if (reinforcement && !enemy->spell_lvls.empty()) enemy->spell_lvls[0] = -1;
    // Moves the enemy's whole deity allowance over to its followers. The sum must be taken before
    // max_deity is zeroed, and the healing comes last so that it works from the new limits.
    enemy->max_follower += enemy->max_deity;
    enemy->max_deity = 0;
    enemy->fullHeal();
    return battle;
}

void Area::showBattle(world::EnemyGroup& group, const std::shared_ptr<Battle>& battle,
                      std::function<void()> onEnd) {
    group.reorder(*battle);
    Main::instance->startBattle(battle, getType(), std::move(onEnd), false);
}

// The view changes between frames, never inside the closing of the result box that leads here.
void Area::returnTo(int tileX, int tileY) {
    std::weak_ptr<Area> self = weak_from_this();
    kit::MainThread::post([self, tileX, tileY] {
        if (auto area = self.lock(); area && Main::instance) Main::instance->enterArea(area, tileX, tileY);
    });
}

// Clears the group and its prize from the map before the fight, but leaves the group in the event
// set, where reinforcements can draw on it again. The party returns to the tile it stood on when
// the battle began.
void Area::startBattle(int code, Followers& party, int x, int y, int item) {
    int g = code / EventLayout::MEMBERS, k = code % EventLayout::MEMBERS;
    auto& group = *events->enemy_groups.at(g);
    auto battle = enemySide(group, false);
    // The two calls walk the chain both ways from the member that was touched: hitting member 1 of
    // three clears 1 and 0, then 2. The second call receives the first one's prize and so takes no
    // other.
    item = removeEvent(x, y, g, k, -1, item);
    item = removeEvent(x, y, g, k, +1, item);
    // Weak pointers keep the callback from holding the battle or the area alive; if either is
    // gone, it does nothing.
    std::weak_ptr<Battle> fought = battle;
    std::weak_ptr<Area> self = weak_from_this();
    int tileX = party.tileX(), tileY = party.tileY();
    showBattle(group, battle, [fought, self, g, item, tileX, tileY] {
        auto b = fought.lock();
        auto area = self.lock();
        if (!b || !area) return;
        Main::instance->endBattle(*b, [self, g, tileX, tileY] {
            auto a = self.lock();
            if (!a) return;
            // From location 23 upwards there is an even chance of a second battle; NOWHERE is -1,
            // so areas apart from the map go straight back.
            if (a->location > LAST_QUIET_LOCATION && kit::random() < REINFORCEMENT_CHANCE)
                a->reinforceLater(g, reinforcements, tileX, tileY);
            else
                a->returnTo(tileX, tileY);
        }, nullptr);
        if (b->result != Battle::TEAM1_VICTORY) return;
        // A guarded chest opens the box for certain, and a fight without a prize does so one time
        // in eight. Any ground reward is added as itself.
        if (item == CHEST_REWARD || (item == NO_REWARD && kit::random() < CHEST_BY_LUCK)) area->events->openBox(true);
        else if (item >= 0) world::Events::addItem(item, 1, true);
    });
    if (item == CHEST_REWARD) Main::playSFX("chest");
    // Only NO_REWARD lies below CHEST_REWARD, so an unguarded fight shows no message.
    if (item < CHEST_REWARD) return;
    const std::string name = prizeName(item);
    const std::string guarded = "The " + name + (ui::TextLines::isPlural(name) ? " are guarded!" : " is guarded!");
    const std::string defended = "These followers will defend the " + name + " with their lives!";
    Main::openMenuLater(Main::messageBox(kit::random() < 0.5 ? guarded : defended));
}

void Area::callReinforcements(int g, Followers& party, const std::vector<std::string>& lines) {
    reinforce(g, lines, party.tileX(), party.tileY());
}

void Area::reinforceLater(int g, const std::vector<std::string>& lines, int tileX, int tileY) {
    std::weak_ptr<Area> self = weak_from_this();
    // The lines are captured by reference on purpose: reinforce() recognises the reinforcements
    // list by its address, which a copy would not share. The list passed in must therefore outlive
    // the posted call, as the static ones do.
    kit::MainThread::post([self, g, &lines, tileX, tileY] {
        if (auto area = self.lock(); area && Main::instance) area->reinforce(g, lines, tileX, tileY);
    });
}

void Area::reinforce(int g, const std::vector<std::string>& lines, int tileX, int tileY) {
    int n = groupCount();
    // Reinforcements come from the group before the beaten one, or from group 1 after group 0.
    // Other lists keep the group asked for.
    if (&lines == &reinforcements) g = g == 0 ? 1 : g - 1;
    // An event set with fewer groups than the ambush counts on fights its nearest one.
    if (n == 0) return;
    // With a single group, 0 becomes 1 above and is brought back to 0 here. The empty set has to
    // be ruled out first, as clamp needs a valid range.
    g = std::clamp(g, 0, n - 1);
    auto& group = *events->enemy_groups[g];
    auto battle = enemySide(group, true);
    std::weak_ptr<Battle> fought = battle;
    std::weak_ptr<Area> self = weak_from_this();
    showBattle(group, battle, [fought, self, tileX, tileY] {
        auto b = fought.lock();
        auto area = self.lock();
        if (!b || !area) return;
        // This battle leads straight back to the map, so reinforcements do not call further ones.
        Main::instance->endBattle(*b, [self, tileX, tileY] {
            if (auto a = self.lock()) a->returnTo(tileX, tileY);
        }, nullptr);
        if (b->result == Battle::TEAM1_VICTORY) area->events->openBox(true);
    });
    Main::openMenuLater(Main::messageBox(lines[pickIndex(lines.size())]));
}

} // namespace world
