#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "Deity.h"
#include "Item.h"
#include "Main.h"
#include "cutscenes/Scene1.h"
#include "placeholders/PlaceholderAreaServices.h"
#include "placeholders/PlaceholderStoryServices.h"
#include "placeholders/PlaceholderWorldMap.h"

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
    }
    void TearDown() override {
        Main::open_menu.reset();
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

    // The page of the dialogue box queued to open, or "" when none is.
    static std::string queuedText() {
        auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
        return box ? box->getText() : "";
    }

    std::unique_ptr<PlaceholderArea> area;
};

TEST_F(MapItemUseTest, RopeLeavesFromTheTileTheLastFollowerStandsOn) {
    EXPECT_FALSE(use(ROPE));
    EXPECT_EQ(Area::messages, std::vector<std::string>{"Can't use ropes here!"});
    Area::areaView = area.get();
    area->ropeAllowed = false;
    EXPECT_FALSE(use(ROPE));
    EXPECT_EQ(area->ropeX, -1);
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
    EXPECT_EQ(queuedText(), "You can only place planks in\nlocations.");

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
    EXPECT_EQ(queuedText(), "You filled the bucket with\nwater.");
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
        EXPECT_EQ(Main::open_menu, nullptr);
        EXPECT_EQ(PlaceholderWorldMap::progress, step);
    }
    PlaceholderWorldMap::progress = 1;
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(PlaceholderWorldMap::progress & 15, 2);
    EXPECT_EQ(queuedText().rfind("Dear " + Main::player->name + ",", 0), 0u);
    EXPECT_TRUE(use(LETTER));
    EXPECT_EQ(PlaceholderWorldMap::progress & 15, 3);
    // The letter's pages, then (once it has slid out) the player's own words.
    auto letter = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(letter, nullptr);
    for (int page = 0; page < 10 && !letter->onClose(); ++page) {}
    letter->onClose();
    auto words = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(words, letter);
    EXPECT_EQ(words->getText().rfind("One day", 0), 0u);
    EXPECT_EQ(words->winHeight(), 66 + cutscenes::Scene1::MARGIN) << "a speaker's box, portrait above";
}

TEST_F(MapItemUseTest, ForbiddenMagicWaitsForItsTime) {
    PlaceholderWorldMap::progress = 8;
    EXPECT_FALSE(use(RELIC));
    EXPECT_EQ(queuedText().rfind("It wouldn't be wise", 0), 0u);
    EXPECT_TRUE(Story::flags.empty());
    PlaceholderWorldMap::progress = 9;
    Story::worldMapOnScreen = true;
    EXPECT_TRUE(use(RELIC + 1));
    EXPECT_EQ(Story::flags[6], 1);
    EXPECT_EQ(Story::markers, std::vector<int>{45});
    EXPECT_EQ(Story::shakes.size(), 1u);
}

}  // namespace
