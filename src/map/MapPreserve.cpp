#include "map/MapPreserve.h"

#include <cmath>

#include "Equipment.h"
#include "Item.h"
#include "Main.h"
#include "kit/Random.h"
#include "FollowerType.h"
#include "world/Events.h"
#include "ui/DialogBox.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "world/Area.h"

namespace map {

int MapPreserve::counter = -1;

namespace {
constexpr int BAR_W = 280, BAR_H = 22, BAR_Y = 153;
constexpr int COIN = 35;
constexpr double COIN_X = 114.5, COIN_Y = 3.5;
constexpr int GOLD_LABEL_X = 4, GOLD_X = 130, GOLD_Y = 6;
constexpr int GROUP_SIZE = 6, GROUPS_PER_BAND = 5;
constexpr int MELEE = 20, RANGED = 41;
constexpr int SMALL_LIST = 12;

struct Band {
    int minLevel, maxLevel;
};
constexpr std::array<Band, 4> bands{{{26, 28}, {28, 30}, {30, 32}, {32, 34}}};
} // namespace

MapPreserve::MapPreserve(int x, int y) : MapPoint("Preserve", DESCRIPTION, LOCATION, x, y) {}

std::optional<std::string> MapPreserve::getDetail() const { return "ENTRY FEE: " + std::to_string(FEE); }

std::array<std::pair<int, int>, 4> MapPreserve::windows(int n) {
    if (n < SMALL_LIST) return {{{0, n - 3}, {1, n - 2}, {2, n - 1}, {3, n}}};
    return {{{0, n - 6}, {2, n - 4}, {4, n - 2}, {6, n}}};
}

world::Events::GroupsFn MapPreserve::groups(int terrain) {
    return [terrain](world::Events::GroupList& list) {
        const auto& rows = world::Events::reserve_followers;
        if (terrain < 0 || terrain >= TERRAINS || static_cast<size_t>(terrain) >= rows.size()) return;
        const auto& kinds = rows[static_cast<size_t>(terrain)];
        auto cuts = windows(static_cast<int>(kinds.size()));
        for (size_t b = 0; b < bands.size(); ++b) {
            std::vector<int> ids(kinds.begin() + cuts[b].first, kinds.begin() + cuts[b].second);
            world::Events::KindList window;
            for (int id : ids) window.push_back(FollowerType::list.at(static_cast<size_t>(id)));
            world::Events::groups(list, window, bands[b].minLevel, bands[b].maxLevel, GROUP_SIZE, GROUP_SIZE,
                                  GROUPS_PER_BAND, MELEE, RANGED);
        }
    };
}

void MapPreserve::drawIcon(kit::Sprite& icon, int x, int y) {
    if (counter == -1) counter = static_cast<int>(std::floor(kit::random() * TERRAINS));
    terrain = counter;
    counter = (counter + 1) % TERRAINS;
    MapLocation::drawLocation(terrain, icon, x, y);
    auto bar = std::make_shared<kit::Sprite>();
    ui::Frame::drawFrame(bar->graphics(), 0, 0, BAR_W, BAR_H);
    bar->y = BAR_Y;
    Main::drawCore(bar->graphics(), {COIN_X, COIN_Y, double(COIN)});
    auto label = std::make_shared<ui::Text>(0xFFFFFF, 10, 0, 0, "Your Gold:");
    label->x = GOLD_LABEL_X;
    label->y = GOLD_Y;
    bar->addChild(label);
    auto gold = std::make_shared<ui::Text>(Main::LINK_COL, 10, 0, 0, Main::addCommas(Main::gold));
    gold->x = GOLD_X;
    gold->y = GOLD_Y;
    bar->addChild(gold);
    icon.addChild(bar);
}

std::vector<int> MapPreserve::uniqueChests() {
    int items = static_cast<int>(Item::list.size()), equipment = static_cast<int>(Equipment::list.size());
    auto draw = [](int n) { return static_cast<int>(std::floor(kit::random() * n)); };
    int r4 = draw(4), r3 = draw(3), r3b = draw(3), r3c = draw(3);
    return {12, 1, 13, 1, 14 + r4, 1, 18, 1, items + 18 + r3, 1, items + 39 + r3b, 1, items + equipment + 26 + r3c, 1};
}

void MapPreserve::enter() {
    if (Main::gold < FEE) {
        queueNotice("Not enough money!");
        return;
    }
    Main::playSFX("buy");
    MapLocation::cur_location = MapLocation::PRESERVE_LOCATION;
    auto eventSet = std::make_shared<world::Events>(groups(terrain));
    eventSet->unique = uniqueChests();
    eventSet->battle_ct = DIRECT_CHESTS;
    auto area = MapLocation::newArea(terrain, eventSet);
    Main::playSFX("travel");
    if (!area) return;
    area->update();
    Main::autosave();
    Main::gold -= FEE;
    if (Main::instance) Main::instance->enterArea(area, area->startX(), area->startY());
}

} // namespace map
