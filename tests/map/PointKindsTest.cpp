// The shops, the preserve and the lab: the shop rows and the menus they queue, the
// preserve's fee, terrains and bands, and the lab's design chain and charge.
#include <gtest/gtest.h>

#include "MapFixture.h"
#include "controller/SavedGame.h"
#include "map/LocationInfo.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPreserve.h"
#include "map/MapShop.h"
#include "model/CustomFollower.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "ui/DialogBox.h"
#include "ui/followers/ConvertedInfo.h"
#include "ui/lab/CreateFollower.h"
#include "ui/lab/CreateFollowerAppearance.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/SellMenu.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"

using namespace map_test;
using map::MapPoint;

namespace {

struct PointKindsTest : MapGame {
    // Reads the menu waiting in Main::open_menu, not the stack that top() looks at. With nothing
    // queued, or a menu of another type, the cast gives null and there is no text to return.
    static std::string queuedText() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
        return box ? box->getText() : "";
    }
    template <class W>
    static W* queued() {
        return dynamic_cast<W*>(Main::open_menu.get());
    }
};

// Menus are checked where they are queued, so open_menu is reset between steps; a menu left from
// one step would satisfy or spoil the next check.
TEST_F(PointKindsTest, ShopRowsQueueTheirMenus) {
    // A cast to a reference throws std::bad_cast if the point at this index is of another kind, so
    // a shifted point table fails here at once.
    auto& food = dynamic_cast<map::MapShop&>(*MapPoint::list[0]);
    clickMarker(0);
    step(12);
    auto* w = top<ui::LocationInfo>();
    ASSERT_NE(w, nullptr);
    // button() counts from 0 in child order, so this is the window's second button.
    auto* sell = button(*w, 1);
    ASSERT_NE(sell, nullptr);
    press(*sell);
    EXPECT_NE(queued<ui::SellMenu>(), nullptr);
    Main::open_menu.reset();
    food.buy(0);
    EXPECT_NE(queued<ui::BuyMenu>(), nullptr);
    std::vector<int> stocked;
    // A category's stock is indexed by item id, and a true entry means the shop sells it; the loop
    // turns the flags into a list of ids.
    for (size_t id = 0; id < food.items[0]->size(); ++id)
        if (food.items[0]->at(id)) stocked.push_back(static_cast<int>(id));
    EXPECT_EQ(stocked, (std::vector<int>{0, 1, 2, 5, 7, 9, 10, 12, 13, 26, 27, 28, 29}));
    Main::open_menu.reset();
    auto& archives = dynamic_cast<map::MapShop&>(*MapPoint::list[47]);
    EXPECT_FALSE(archives.items[1].has_value()) << "the Archives sell no equipment";
    archives.buy(1);
    EXPECT_EQ(Main::open_menu, nullptr) << "a category the shop does not sell opens nothing";
    EXPECT_TRUE(archives.items[0]->at(30));
}

// The fee is tried on both sides of its limit: 49 is refused and left untouched, 50 is accepted
// and leaves 0.
TEST_F(PointKindsTest, ThePreserveTakesItsFeeAfterTheAutosave) {
    auto& preserve = dynamic_cast<map::MapPreserve&>(*MapPoint::list[59]);
    EXPECT_EQ(preserve.getDetail(), "ENTRY FEE: 50");
    EXPECT_EQ(MapPoint::type_names[preserve.type], std::string("Location"));
    Main::gold = 49;
    preserve.enter();
    EXPECT_EQ(queuedText(), "Not enough money!");
    EXPECT_EQ(Main::gold, 49);
    Main::open_menu.reset();

    Main::gold = 50;
    preserve.terrain = 7;
    preserve.enter();
    step();
    ASSERT_TRUE(Main::isArea());
    EXPECT_EQ(Main::gold, 0);
    EXPECT_EQ(map::MapLocation::cur_location, map::MapLocation::PRESERVE_LOCATION);
    EXPECT_EQ(Main::getArea().area->location, world::Area::PRESERVE);
    kit::ByteArray autosave = Main::loadFile("autosave");
    // The stored file is compressed, and the read position has to be back at 0 before
    // SavedGame::read.
    Main::uncompress(autosave);
    autosave.setPosition(0);
    SavedGame game = SavedGame::read(autosave);
    EXPECT_EQ(game.gold, 50) << "the autosave holds the gold before the fee";
    EXPECT_EQ(game.location, 255) << "no area: location 255";

    kit::ByteArray inside;
    // This save is made while the party stands in the preserve, unlike the autosave, which was
    // written before entering.
    Main::save(inside);
    inside.setPosition(0);
    EXPECT_EQ(SavedGame::read(inside).location, 255) << "the preserve is never saved as an area";
}

TEST(PreserveBands, FourOverlappingWindowsOfTheTerrainsKinds) {
    using W = std::array<std::pair<int, int>, 4>;
    // Each pair is a half-open range of positions in the terrain's list of kinds. With 8 kinds the
    // windows are 5 wide and start 1 apart; with 14 they are 8 wide and start 2 apart, so the last
    // one ends exactly at the list's end.
    EXPECT_EQ(map::MapPreserve::windows(8), (W{{{0, 5}, {1, 6}, {2, 7}, {3, 8}}}));
    EXPECT_EQ(map::MapPreserve::windows(14), (W{{{0, 8}, {2, 10}, {4, 12}, {6, 14}}}));
}

TEST_F(PointKindsTest, EachPreserveWindowShowsTheNextTerrain) {
    auto& preserve = dynamic_cast<map::MapPreserve&>(*MapPoint::list[59]);
    std::vector<int> seen;
    // Drawing the icon is what moves the terrain on. Eleven draws pass through all ten terrains
    // and back to the first, whichever terrain the preserve started with.
    for (int i = 0; i < 11; ++i) {
        kit::Sprite icon;
        preserve.drawIcon(icon, 3, 3);
        seen.push_back(preserve.terrain);
    }
    for (int i = 1; i < 10; ++i) EXPECT_EQ(seen[i], (seen[i - 1] + 1) % 10);
    EXPECT_EQ(seen[10], seen[0]);
}

TEST_F(PointKindsTest, TheLabChargesOnlyForAFinishedDesign) {
    auto& lab = dynamic_cast<map::MapLab&>(*MapPoint::list[61]);
    EXPECT_EQ(lab.getDetail(), "COST: 50");
    Main::gold = 49;
    lab.enter();
    EXPECT_EQ(queuedText(), "Not enough money!");
    Main::open_menu.reset();

    Main::gold = 50;
    lab.enter();
    EXPECT_NE(queued<ui::CreateFollowerAppearance>(), nullptr);
    // Called directly in place of the appearance menu's last step; it queues the next menu of the
    // chain and leaves the gold alone.
    map::MapLab::createFollower(CustomFollower{});
    EXPECT_NE(queued<ui::CreateFollower>(), nullptr);
    EXPECT_EQ(Main::gold, 50) << "nothing charged before the design is finished";

    // A copy of a shipped kind, so that the fields the test does not set hold usable values.
    auto kind = std::make_shared<FollowerType>(*FollowerType::list[FIRST_KIND]);
    kind->name = "Lumen";
    // Both sizes are taken before addFollower: the new kind's id must equal the old size of the
    // list, because a kind's id is its index there.
    size_t kinds = FollowerType::list.size();
    // The three lists are summed so that the check counts one new follower in all; the lines below
    // then find it at the end of the reserves.
    size_t owned = Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    map::MapLab::addFollower(kind);
    EXPECT_EQ(Main::gold, 0);
    EXPECT_EQ(kind->id, static_cast<int>(kinds));
    EXPECT_EQ(FollowerType::list.back(), kind);
    EXPECT_EQ(Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size(), owned + 1);
    EXPECT_EQ(Main::player_reserves.back()->type, kind);
    EXPECT_EQ(Main::player_reserves.back()->level, 2);
    EXPECT_NE(queued<ui::ConvertedInfo>(), nullptr);
    kit::ByteArray autosave = Main::loadFile("autosave");
    Main::uncompress(autosave);
    autosave.setPosition(0);
    // The opposite order to the preserve, whose autosave still holds the 50: here the charge comes
    // first and the saved gold is 0.
    EXPECT_EQ(SavedGame::read(autosave).gold, 0) << "saved after the charge";
}

} // namespace
