#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "Item.h"
#include "placeholders/PlaceholderAreaServices.h"
#include "placeholders/PlaceholderStoryServices.h"
#include "placeholders/PlaceholderWorldMap.h"
#include "ui/DialogBox.h"

using namespace core_test;

namespace {

using Area = PlaceholderAreaServices;
using Story = PlaceholderStoryServices;

constexpr int ROPE = 6, LETTER = 19, PLANKS = 20, RELIC = 21, TORCHES = 23, EMPTY = 24, FULL = 25;

class MapItemUseTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Area::resetAll();
        Story::resetAll();
        PlaceholderWorldMap::progress = 0;
        // Tile table: 0 grass (placement 3), 1 lava (0), 10.. upper tiles; 40 the animated
        // water floor (placement 3), 45 water (upper 1), 46 dry ditch (upper 1), 47 bridge
        // (upper 1), 48 torch (upper 2).
        Area::tiles.assign(50, PlaceholderTile{});
        for (int i = 0; i < 50; ++i) Area::tiles[i].id = i;
        Area::UPPER_ST = 10;
        Area::AUTOTILE_ST = 30;
        Area::AUTOTILE_UPPER_ST = 40;
        Area::AUTOTILE_ANIM_ST = 37;
        Area::tiles[0].placement = 3;
        Area::tiles[40].placement = 3;
        for (int t : {45, 46, 47}) Area::tiles[t].layer = 1;
        Area::tiles[48].layer = 2;
        Area::BRIDGE = 47;
        Area::TORCH = 48;
        area = std::make_unique<PlaceholderArea>(2, 2);
        controller = std::make_shared<Main>();
        controller->inner = std::make_shared<kit::Sprite>();
        Main::instance = controller.get();
    }
    void TearDown() override {
        Main::instance = nullptr;
        controller.reset();
        Main::menus.clear();
        Area::resetAll();
        Story::resetAll();
        CoreTest::TearDown();
    }

    static bool use(int id) {
        Item it;
        it.id = id;
        return it.use(nullptr);
    }

    // Texts of the message boxes shown over the view, oldest first.
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (int i = 0; i < controller->inner->numChildren(); ++i)
            if (auto* box = dynamic_cast<ui::DialogBox*>(controller->inner->getChildAt(i))) texts.push_back(box->getText());
        return texts;
    }

    std::unique_ptr<PlaceholderArea> area;
    std::shared_ptr<Main> controller;
};

TEST_F(MapItemUseTest, RopeLeavesFromTheTileTheLastFollowerStandsOn) {
    EXPECT_FALSE(use(ROPE));
    EXPECT_EQ(boxes(), std::vector<std::string>{"Can't use ropes here!"});
    Area::areaView = area.get();
    area->ropeAllowed = false;
    EXPECT_FALSE(use(ROPE));
    EXPECT_EQ(area->ropeX, -1);
    EXPECT_EQ(boxes().size(), 2u);
    area->ropeAllowed = true;
    area->partyX = 100;
    area->partyY = 65;
    EXPECT_TRUE(use(ROPE));
    EXPECT_EQ(area->ropeX, 3);
    EXPECT_EQ(area->ropeY, 2);
    EXPECT_EQ(Area::leaves, 1);
    EXPECT_FALSE(Area::leaveAutosaved);
}

TEST_F(MapItemUseTest, PlacingItemsWaitForATile) {
    Main::item_list[PLANKS] = 2;
    EXPECT_FALSE(use(PLANKS));
    ASSERT_EQ(Story::dialogs.size(), 1u);
    EXPECT_EQ(Story::dialogs[0].text, "You can only place planks in locations.");

    Area::areaView = area.get();
    EXPECT_FALSE(use(PLANKS));
    EXPECT_EQ(Area::placingItem, PLANKS);
    EXPECT_FALSE(use(TORCHES));  // a placement is already pending: nothing opens
    EXPECT_EQ(Area::placingItem, PLANKS);

    area->cell(20, 3) = (1 << 24);  // lava: planks do not fit
    Area::pick(20, 3);
    EXPECT_EQ(area->cell(20, 3), 1 << 24);
    EXPECT_EQ(Main::item_list[PLANKS], 2);

    use(PLANKS);
    area->cell(20, 3) = 5;  // grass with an event
    Area::pick(20, 3);
    EXPECT_EQ(Area::upperTile(area->cell(20, 3), 1), 47);
    EXPECT_EQ(area->cell(20, 3) & 0xFF, 5);
    EXPECT_EQ(Main::item_list[PLANKS], 1);
    EXPECT_EQ(area->refreshes, 1);

    use(PLANKS);  // the bridge now fills upper layer 1
    Area::pick(20, 3);
    EXPECT_EQ(Main::item_list[PLANKS], 1);

    Main::item_list[TORCHES] = 1;
    use(TORCHES);
    Area::pick(20, 3);
    EXPECT_EQ(Area::upperTile(area->cell(20, 3), 2), 48);
    EXPECT_EQ(Main::item_list[TORCHES], 0);
}

TEST_F(MapItemUseTest, BucketsFillAndEmpty) {
    Area::areaView = area.get();
    Main::item_list[EMPTY] = 1;
    area->cell(1, 1) = (37 - 30 + 10) << 24;  // the animated floor AUTOTILE_ANIM_ST + 0
    area->cell(2, 1) = (40 - 30 + 10) << 24;  // AUTOTILE_ANIM_ST + 3: refused though its placement is 3
    use(EMPTY);
    Area::pick(2, 1);
    EXPECT_EQ(Main::item_list[EMPTY], 1);
    use(EMPTY);
    Area::pick(5, 5);  // grass
    EXPECT_EQ(Main::item_list[EMPTY], 0);
    EXPECT_EQ(Main::item_list[FULL], 1);
    EXPECT_EQ(Story::dialogs.back().text, "You filled the bucket with water.");
    EXPECT_EQ(area->cell(5, 5), 0);  // the map does not change

    PlaceholderTile ditch = Area::tiles[46];
    area->cell(7, 7) = ditch.pack(9);  // the dry ditch with event 8
    use(FULL);
    Area::pick(7, 7);
    EXPECT_EQ(Area::upperTile(area->cell(7, 7), 1), 45);
    EXPECT_EQ(area->cell(7, 7) & 0xFF, 0);  // the event is gone
    EXPECT_EQ(Main::item_list[FULL], 0);
    EXPECT_EQ(Main::item_list[EMPTY], 1);
}

TEST_F(MapItemUseTest, LetterFollowsTheStory) {
    for (int step : {0, 3, 7}) {
        PlaceholderWorldMap::progress = step;
        EXPECT_TRUE(use(LETTER));
        EXPECT_TRUE(Story::dialogs.empty());
        EXPECT_EQ(PlaceholderWorldMap::progress, step);
    }
    PlaceholderWorldMap::progress = 1;
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(PlaceholderWorldMap::progress & 15, 2);
    EXPECT_EQ(Story::dialogs.back().text.rfind("Dear $name,", 0), 0u);
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(PlaceholderWorldMap::progress & 15, 3);
    ASSERT_TRUE(Story::dialogs.back().onClose);
    Story::dialogs.back().onClose();
    EXPECT_EQ(Story::dialogs.back().speaker, 3 * Main::player->gender + Main::player->alignment);
}

TEST_F(MapItemUseTest, ForbiddenMagicWaitsForItsTime) {
    PlaceholderWorldMap::progress = 8;
    EXPECT_FALSE(use(RELIC));
    EXPECT_EQ(Story::dialogs.size(), 1u);
    EXPECT_TRUE(Story::flags.empty());
    PlaceholderWorldMap::progress = 9;
    Story::worldMapOnScreen = true;
    EXPECT_TRUE(use(RELIC + 1));
    EXPECT_EQ(Story::flags[6], 1);
    EXPECT_EQ(Story::markers, std::vector<int>{45});
    EXPECT_EQ(Story::shakes.size(), 1u);
}

}  // namespace
