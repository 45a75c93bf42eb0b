// The last part of the story, from a game saved and loaded through the save screens:
// shopping at a world-map shop, designing a kind in the lab, and Death's Door played to
// its end: both altars fought, the plate stepped on, the door entered, Death beaten in
// the finale, and the credits rolling before the world map comes back.
#include "Playthrough.h"
#include "controller/Credits.h"
#include "cutscenes/Scene20.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "model/Item.h"
#include "ui/Spinner.h"
#include "ui/lab/CreateFollower.h"
#include "ui/lab/CreateFollowerAppearance.h"
#include "ui/lab/LabList.h"
#include "ui/shop/BuyMenu.h"
#include "ui/shop/ConfirmBuySell.h"
#include "world/quest/Tomb2.h"

namespace playthrough {
namespace {

constexpr int LAST_STEP = 14;  // Death's Door, the preserve and the lab are on the map
constexpr int APPLE = 0;

class Endgame : public Playthrough {
protected:
    void SetUp() override {
        Playthrough::SetUp();
        startFromSave([] { buildGame(LAST_STEP); });
    }

    static std::pair<int, int> miscCell(int m) {
        auto cells = AreaMap::cellsWithEvent(Driver::area().layout().firstMisc() + m);
        return cells.empty() ? std::pair{-1, -1} : cells.front();
    }
};

TEST_F(Endgame, AShopSellsAndTheLabMakesANewKind) {
    // The food stand: its Buy, an apple's row, the quantity window's Buy.
    ASSERT_TRUE(play.openPoint("Food Stand"));
    ASSERT_TRUE(play.awaitWindow<ui::Window>("the food stand's window"));
    ASSERT_TRUE(play.clickButton("Buy"));
    auto shop = play.awaitWindow<ui::BuyMenu>("the food stand's goods");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->row(APPLE), nullptr) << "the stand sells apples";
    const int gold = Main::gold, apples = Main::item_list[APPLE];
    play.clickOn(*shop->row(APPLE)->getChildAt(0), 8, 4);
    ASSERT_TRUE(play.awaitWindow<ui::ConfirmBuySell>("the quantity window"));
    ASSERT_TRUE(play.clickButton("Buy"));
    EXPECT_EQ(Main::item_list[APPLE], apples + 1);
    EXPECT_EQ(Main::gold, gold - Item::list[APPLE].cost);
    ASSERT_TRUE(play.settle("the world map after shopping", [] { return Main::isMap(); }));

    // The lab: a look, then a kind of one type with its stats raised, paid for.
    const size_t kinds = FollowerType::list.size();
    const size_t owned = Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size();
    ASSERT_TRUE(play.enterPoint("Overgod's Lab"));
    auto look = play.awaitWindow<ui::CreateFollowerAppearance>("the lab's appearance editor");
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(play.clickButton("Ok"));
    auto designer = play.awaitWindow<ui::CreateFollower>("the lab's designer");
    ASSERT_NE(designer, nullptr);
    play.clickOn(designer->typeRow(0), 10, 4);
    auto types = play.awaitWindow<ui::LabList>("the list of types");
    ASSERT_NE(types, nullptr);
    play.clickOn(types->row(1), 10, 8);
    play.step(Driver::SLIDE_FRAMES);
    std::vector<ui::Spinner*> stats;
    for (int i = 0; i < designer->content().numChildren(); ++i)
        if (auto* s = dynamic_cast<ui::Spinner*>(designer->content().getChildAt(i))) stats.push_back(s);
    ASSERT_EQ(stats.size(), 4u) << "HP, MP, SKL and DEF";
    for (int i : {0, 2, 3}) {
        play.bringIntoView(*designer, stats[i]->upButton(), 26);
        for (int k = 0; k < 2; ++k) play.clickOn(stats[i]->upButton(), 6, 6);
    }
    // The content scrolls up until its foot, with Done, is in view.
    for (int i = 0; i < 4 && designer->content().y != designer->getBottom() - designer->winHeight(); ++i) {
        auto p = Driver::global(*designer, 140, 170);
        play.drag(p, {p.x, p.y - 300}, 6);
        play.step(30);
    }
    auto* done = Driver::findButton(designer->content(), "Done");
    ASSERT_NE(done, nullptr);
    play.clickOn(*done, 10, 8);
    ASSERT_TRUE(play.settle("the world map after the lab", [] { return Main::isMap(); }));
    EXPECT_EQ(FollowerType::list.size(), kinds + 1) << "the new kind is in the catalogue";
    EXPECT_EQ(Main::player_team.size() + Main::player_reserves.size() + Main::player_list.size(), owned + 1)
        << "with a follower of it";
    EXPECT_EQ(Main::gold, gold - Item::list[APPLE].cost - map::MapLab::COST);
}

TEST_F(Endgame, DeathsDoorToTheCredits) {
    using world::quest::Tomb2;
    questPoint = "Death's Door";
    ASSERT_TRUE(play.travelTo(questPoint));
    ASSERT_TRUE(play.await("the tomb", [] { return Main::isArea(); }));
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(play.settle("the tomb", [] { return Main::isArea(); }));
    auto tomb = std::dynamic_pointer_cast<Tomb2>(Main::getArea().area);
    ASSERT_NE(tomb, nullptr) << "Death's Door is the tomb quest";

    // Both altars, each a battle.
    for (int altar : {Tomb2::SOUTH_ALTAR, Tomb2::NORTH_ALTAR}) {
        auto cell = miscCell(altar);
        ASSERT_NE(cell.first, -1) << "altar " << altar << " is on the map";
        ASSERT_TRUE(reach(cell, [&] { return (tomb->state & (1 << altar)) != 0 && Main::isArea() && Driver::nothingOpen(); }));
    }
    EXPECT_EQ(tomb->state & Tomb2::BOTH_ALTARS, Tomb2::BOTH_ALTARS);

    // The plate opens the door; the door saves and leads to Death.
    auto plate = miscCell(Tomb2::PLATE);
    ASSERT_NE(plate.first, -1);
    ASSERT_TRUE(reach(plate, [&] { return miscCell(Tomb2::DEATHS_DOOR).first != -1; }));
    ASSERT_TRUE(play.await("the earthquake to settle", [] { return Driver::nothingOpen(); }, 600));
    auto door = miscCell(Tomb2::DEATHS_DOOR);
    ASSERT_NE(door.first, -1);
    ASSERT_TRUE(play.walkTo(door));
    ASSERT_TRUE(play.awaitView<cutscenes::Scene20>("Death's portal"));

    // Death's challenge, the battle, and what follows it, to the credits.
    play.readBoxes();
    ASSERT_TRUE(play.await("the battle with Death", [] { return Main::isBattle(); }));
    // Death's battle runs on the seed alone, not on whatever the tomb's map happened to
    // draw before it: on some draws even this team only holds Death to a draw in time.
    kit::Random::seed(SEED);
    play.scene.shell.pastMosaic();
    ASSERT_TRUE(fightOut());
    ASSERT_TRUE(play.await("the credits", [&] {
        if (dynamic_cast<Credits*>(Main::instance->getView())) return true;
        if (!Driver::nothingOpen()) play.readBoxes();
        return false;
    }, 3000));
    EXPECT_EQ(map::MapPoint::getPart(), 15) << "the story is at its end";
    play.scene.shell.pastMosaic();
    auto* credits = dynamic_cast<Credits*>(Main::instance->getView());
    for (int at = 0; credits && at < 1200; at += 150) {
        play.await("the credits to scroll", [&] { return -credits->credits->y >= at; });
        play.checkLayout("the credits", {.scrolling = {{credits->credits.get()}}});
    }
    play.escape();
    ASSERT_TRUE(play.await("the world map after the credits", [] { return Main::isMap(); }, 200));
    EXPECT_TRUE(Main::saveExists("autosave"));
}

} // namespace
} // namespace playthrough
