// The player's side of the game's flow: a new game, the team set (and shown in an area),
// swapped or hurt outside battle (and the game over when nobody is left), the party's tile,
// and the rope. (The follower tables and the designed kinds are kept by the shell,
// shell/MainFollowers.cpp.)
#include <algorithm>
#include <cmath>

#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Book.h"
#include "model/Deity.h"
#include "model/EType.h"
#include "model/Equipment.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace {

constexpr const char* DESIGNS_UNREADABLE =
    "Your file of designed followers, data/custom_followers, could not be read, so this game starts without "
    "them. The file is left as it is.";

int livingCount(const std::vector<std::shared_ptr<Follower>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& f) { return f->hp() > 0; }));
}

} // namespace

void Main::setActive(std::vector<std::shared_ptr<Follower>> list) {
    player_team = std::move(list);
    if (!isArea()) return;
    if (auto* party = getArea().party()) party->setFollowers(player_team);
}

std::optional<kit::Point> Main::partyTile() {
    if (!isArea()) return std::nullopt;
    auto* party = getArea().party();
    if (!party) return std::nullopt;
    return kit::Point{std::floor(party->getX() / TILE_SIZE), std::floor(party->getY() / TILE_SIZE)};
}

bool Main::setActiveSwap(std::vector<std::shared_ptr<Follower>> list) {
    player_team = std::move(list);
    if (livingCount(player_team) == 0) {
        std::swap(player_team, player_reserves);
        if (livingCount(player_team) == 0) {
            showGameOver();
            return false;
        }
    }
    setActive(player_team);
    return true;
}

void Main::damageActiveFollowers(double amount, int type) {
    for (const auto& f : player_team) {
        if (f->hp() <= 0) continue;
        f->set_hp(std::max(0.0, f->hp() - amount * EType::getMod(type, *f->type)));  // set_hp keeps the grid
    }
    if (livingCount(player_team) > 0) {
        setActive(player_team);
        return;
    }
    std::swap(player_team, player_reserves);
    if (livingCount(player_team) > 0)
        setActive(player_team);
    else
        showGameOver();
}

void Main::useRope() {
    if (static_cast<int>(item_list.size()) <= ROPE_ITEM || item_list[ROPE_ITEM] <= 0) return;
    if (static_cast<int>(Item::list.size()) <= ROPE_ITEM) return;
    if (Item::list[ROPE_ITEM].use(nullptr)) {
        item_list[ROPE_ITEM] -= 1;
        autosave();
    }
}

std::vector<std::string> Main::newGame(const std::string& name, int gender, int alignment, int kind) {
    resetGame();
    map::MapRenderer::mapX = -1;
    map::MapRenderer::mapY = -1;
    player = std::make_shared<Deity>(alignment, 5);
    player->name = name;
    player->gender = gender;
    if (!player->spell_lvls.empty()) player->spell_lvls[0] = 1;
    player->hotbar().push_back(0);
    player->hotbar().push_back(-1);
    gold = 50;
    loadTime = 0;
    player_team = {std::make_shared<Follower>(player, FollowerType::list.at(kind), 3)};
    item_list.assign(Item::list.size(), 0);
    equipment_list.assign(Equipment::list.size(), 0);
    book_list.assign(Book::list.size(), 0);
    if (!item_list.empty()) item_list[0] = 2;
    known_follower.assign(9, 0);
    FollowerType::reset();
    // A designs file that cannot be read at all must not stop a new game: it then starts
    // without them, and the player is told.
    std::vector<std::string> notices;
    try {
        for (const auto& k : getAddTypes()) FollowerType::list.push_back(k);
    } catch (const SaveError&) {
        notices.push_back(DESIGNS_UNREADABLE);
    }
    static const int known[3][3] = {{3, 4, 5}, {6, 7, 8}, {0, 1, 2}};
    if (alignment >= 0 && alignment <= 2)
        for (int k : known[alignment]) known_follower[k] = 1;
    ownFollower(*player_team.front());
    map::MapPoint::resetAll(alignment);
    stTime = getTime();
    return notices;
}
