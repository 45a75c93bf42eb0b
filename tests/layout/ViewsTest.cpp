// The views the frame benchmark measures, led to the same way: the world map, a walled
// quest, the puzzle room, the quiz, the magic trial, a shop and the lab, each checked once
// it has settled.
#include "LayoutStage.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Quiz.h"
#include "kit/Random.h"
#include "map/MapLab.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "map/MapShop.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/MapViewer.h"
#include "world/MiniMap.h"
#include "world/quest/BlockPuzzle.h"
#include "world/quest/Quest.h"

namespace layout_test {
namespace {

constexpr int TOMB_QUEST = 42, CAVE_QUEST = 39, TRIAL_PLACE = 4;

class Views : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        toMap();
    }
    static map::MapLocation* placeOf(int events) {
        for (const auto& p : map::MapPoint::list)
            if (auto* place = dynamic_cast<map::MapLocation*>(p.get()); place && place->events == events) return place;
        return nullptr;
    }
    template <class T>
    static T* mapPoint() {
        for (const auto& p : map::MapPoint::list)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    void enter(const std::shared_ptr<world::Area>& area) {
        Main::instance->enterArea(area, area->startX(), area->startY());
        step(CHANGE + SETTLE);
    }
};

TEST_F(Views, TheWorldMapAWalledQuestAndThePuzzleRoom) {
    EXPECT_TRUE(looksRight("world-map"));
    kit::Random::seed(8);
    auto* tomb = placeOf(TOMB_QUEST);
    ASSERT_NE(tomb, nullptr);
    enter(world::quest::Quest::create(TOMB_QUEST, tomb->makeEvents()));
    EXPECT_TRUE(looksRight("walled-quest"));
    auto* cave = placeOf(CAVE_QUEST);
    ASSERT_NE(cave, nullptr);
    enter(std::make_shared<world::quest::BlockPuzzle>(cave->makeEvents(), nullptr, nullptr));
    EXPECT_TRUE(looksRight("puzzle-room"));
}

// The big map, opened by a click on an area's mini-map, at the party and dragged to the
// far end: its picture, legend and close button inside the screen and clear of each other.
TEST_F(Views, TheBigMapOfAnArea) {
    constexpr int FIELD = 2;  // Grandyn Hills, a wide area
    auto* field = dynamic_cast<map::MapLocation*>(map::MapPoint::at(FIELD).get());
    ASSERT_NE(field, nullptr);
    kit::Random::seed(3);
    enter(map::MapLocation::newArea(field->terrain, field->makeEvents(), field->events));
    ASSERT_TRUE(Main::isArea());
    shell.clickAt(*Main::getArea().minimap, 20, 20);
    step(SETTLE);
    auto* viewer = dynamic_cast<ui::MapViewer*>(top());
    ASSERT_NE(viewer, nullptr) << "the click opens the big map";
    EXPECT_TRUE(looksRight("big-map"));
    for (int i = 0; i < 4; ++i) drag(*viewer, -ui::MapViewer::VIEW_WIDTH * 0.8);
    EXPECT_EQ(viewer->content().x, ui::MapViewer::VIEW_WIDTH - viewer->winWidth()) << "at the far end";
    EXPECT_TRUE(looksRight("big-map-far-end"));
}

TEST_F(Views, TheQuizAndTheMagicTrial) {
    for (const auto& p : map::MapPoint::list) p->visible = true;
    cutscenes::Quiz::start([](bool, bool) {});
    step(SETTLE);
    EXPECT_TRUE(looksRight("quiz"));
    Main::closeAll();
    std::make_shared<cutscenes::MagicBattle>(TRIAL_PLACE, [](int, int) {})->start();
    step(CHANGE + 2 * SETTLE);
    EXPECT_TRUE(looksRight("magic-trial"));
}

TEST_F(Views, AShopAndTheLab) {
    Main::gold = 5000;
    for (int goods : {1, 0, 2}) {
        for (const auto& p : map::MapPoint::list)
            if (auto* shop = dynamic_cast<map::MapShop*>(p.get()); shop && !Main::open_menu) shop->buy(goods);
        step(SETTLE);
        EXPECT_TRUE(looksRight("shop-" + std::to_string(goods)));
        Main::closeAll();
        step(SETTLE);
    }
    auto* lab = mapPoint<map::MapLab>();
    ASSERT_NE(lab, nullptr);
    lab->enter();
    step(SETTLE);
    EXPECT_TRUE(looksRight("lab"));
}

} // namespace
} // namespace layout_test
