// A whole road through the game, as a player takes it: a new game on the world map, a
// location opened from its marker, travel, a walk into an enemy group, the battle won,
// the area left through the pause menu, and the map again with the place's area kept.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/LocationInfo.h"
#include "map/MapLocation.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "ui/ChoiceDialog.h"
#include "ui/DialogBox.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"

using namespace map_test;
using map::MapLocation;
using map::MapPoint;

namespace {

constexpr int STRONG = 30;
constexpr uint64_t SEED = 7;

struct ScenarioTest : MapGame {
    template <class F>
    bool stepUntil(F done, int max = 3000) {
        for (int i = 0; i < max && !done(); ++i) step();
        return done();
    }
    // Dismisses the result boxes (one Escape each) until the area is the view again with
    // no window open.
    bool backOnTheArea() {
        for (int i = 0; i < 400; ++i) {
            if (Main::isArea() && Main::menus.empty() && !Main::open_menu) return true;
            if (dynamic_cast<ui::DialogBox*>(Main::peekLast())) {
                step(30);
                shell.escape();
            }
            step(5);
        }
        return false;
    }
};

TEST_F(ScenarioTest, FromTheMapToABattleAndBack) {
    // A fixed draw: the area, the group beside the party and the battle replay exactly.
    kit::Random::seed(SEED);
    Main::player->level = STRONG;
    Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list[FIRST_KIND], STRONG)};

    // The map: Grandyn Hills' window, then Travel.
    clickMarker(GRANDYN_HILLS);
    step(12);
    auto* info = top<ui::LocationInfo>();
    ASSERT_NE(info, nullptr);
    press(*button(*info, 0));
    step();
    shell.pastMosaic();
    ASSERT_TRUE(Main::isArea());
    auto place = std::dynamic_pointer_cast<MapLocation>(MapPoint::list[GRANDYN_HILLS]);
    auto area = place->area;
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(MapLocation::cur_location, place->events);

    // The place's first enemy group waits right of the party.
    auto& party = *Main::getArea().party();
    int gx = party.tileX() + 1, gy = party.tileY();
    ASSERT_GT(area->groupCount(), 0);
    ASSERT_FALSE(area->events->enemy_groups[0]->team.empty());
    area->setTileMask(gx, gy, world::Tile::packEvent(area->getTile(gx, gy), 0));
    ASSERT_TRUE(area->placeEnemyGroup(gx, gy, 0));
    Main::getArea().refreshChunks();

    // Walk into it.
    shell.headless->keyDown(kit::Keyboard::RIGHT);
    ASSERT_TRUE(stepUntil([] { return Main::isBattle(); }, 200)) << "bumping into the group starts the battle";
    shell.headless->keyUp(kit::Keyboard::RIGHT);
    auto battle = Main::getBattle().battle;

    // The battle runs to its end; the results are dismissed; the party is back on the area.
    ASSERT_TRUE(stepUntil([&] { return battle->result != Battle::IN_PROGRESS; }));
    EXPECT_EQ(battle->result, Battle::TEAM1_VICTORY);
    ASSERT_TRUE(backOnTheArea());
    EXPECT_EQ(Main::getArea().area, area);

    // Leave through the pause menu's last entry, "Leave Area".
    // The way back from the battle ends in a mosaic, during which Escape is ignored.
    shell.pastMosaic();
    shell.escape();
    step(30);
    auto* menu = top<ui::ChoiceDialog>();
    ASSERT_NE(menu, nullptr) << "Escape on the area after a battle opens the pause menu";
    shell.clickAt(menu->entryText(menu->entryCount() - 1), 5, 5);
    ASSERT_TRUE(stepUntil([] { return Main::isMap(); }, 100));
    shell.pastMosaic();
    EXPECT_EQ(MapLocation::cur_location, -1);
    EXPECT_EQ(place->area, area) << "the place keeps its area";
    EXPECT_TRUE(place->visible);
    EXPECT_EQ(MapPoint::getPart(), 0) << "a battle in an area does not advance the story";
    EXPECT_NE(marker(GRANDYN_HILLS), nullptr);
}

} // namespace
