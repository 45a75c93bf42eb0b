// Placing items on the map: the box waits without pausing the game, the party walks to
// the clicked cell and the item acts there on arrival; Escape gives the placement up.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/Item.h"
#include "ui/DialogBox.h"

#include "WalkFixture.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/PlaceItem.h"
#include "world/Tile.h"

using namespace world_test;
using world::Tile;

namespace {

// Plays item placements through the headless shell: using an item brings up a box, a click sends
// the party to a cell, and on arrival the item changes the tile and the stock. After use() a frame
// has to pass before the box is on the stage, and boxGone() then steps until it has left again.
// The placements share one area with water down column 9 and a fire at (5, 8). The last two tests
// check the text of the box alone.
constexpr int PLANKS = 20, TORCHES = 23, EMPTY_BUCKET = 24, FULL_BUCKET = 25;

struct PlaceItemTest : WalkTest {
    void SetUp() override {
        WalkTest::SetUp();
        auto a = makeArea(2, 2, 2);
        // The water runs the full height of 32 tiles, so the party cannot walk round it and has to
        // stop on the near side, at x 8.
        for (int y = 0; y < 32; ++y) a->setTile(9, y, *Tile::list[WATER]);
        a->setTile(5, 8, *Tile::list[FIRE]);
        enter(a, 3, 3);
        // With two of each, a spent item shows as 1 and a gained one as 3.
        for (int id : {PLANKS, TORCHES, EMPTY_BUCKET, FULL_BUCKET}) Main::item_list[id] = 2;
    }
    void TearDown() override {
        WalkTest::TearDown();
    }
    static bool use(int id) { return Item::list[id].use(nullptr); }
    // The box is looked up by type among the children of the inner stage because it is never
    // entered in Main::menus.
    ui::PlaceItem* box() const {
        for (int i = 0; i < Main::instance->inner->numChildren(); ++i)
            if (auto* b = dynamic_cast<ui::PlaceItem*>(Main::instance->inner->getChildAt(i))) return b;
        return nullptr;
    }
    bool boxGone() { return stepUntil([&] { return box() == nullptr; }, 40); }
};

TEST_F(PlaceItemTest, PlanksBridgeTheWaterTheClickedCellHolds) {
    EXPECT_FALSE(use(PLANKS)) << "the item is not spent by its use";
    shell.headless->step();
    ASSERT_NE(box(), nullptr);
    EXPECT_TRUE(Main::menus.empty()) << "the game goes on under the box";
    EXPECT_FALSE(use(TORCHES));
    shell.headless->step();
    EXPECT_EQ(Main::open_menu, nullptr) << "a second placement waits for the first";

    clickCell(3, 5);  // dry ground: the box closes and nothing is placed
    ASSERT_TRUE(boxGone());
    EXPECT_EQ(Main::item_list[PLANKS], 2);

    // The planks were not spent on dry ground, so they can be used again, but only now that the
    // first box is gone.
    use(PLANKS);
    shell.headless->step();
    EXPECT_FALSE(box()->mouseEnabled || box()->mouseChildren) << "the box takes no mouse input";
    clickCell(9, 4);
    ASSERT_TRUE(boxGone());
    EXPECT_EQ(Tile::unpackUpper(area->getTile(9, 4), false), BRIDGE);
    EXPECT_EQ(Main::item_list[PLANKS], 1);
    EXPECT_EQ(party().tileX(), 8) << "the party stopped beside the water";
}

TEST_F(PlaceItemTest, BucketsFillAtWaterAndPutOutFire) {
    use(FULL_BUCKET);
    shell.headless->step();
    clickCell(5, 8);
    ASSERT_TRUE(boxGone());
    EXPECT_EQ(Tile::unpackLower(area->getTile(5, 8)), GROUND) << "the fire is put out";
    // Emptying a bucket trades a full one for an empty one: full goes from 2 to 1, empty from 2 to
    // 3. Filling one at the water below brings both back to 2.
    EXPECT_EQ(Main::item_list[FULL_BUCKET], 1);
    EXPECT_EQ(Main::item_list[EMPTY_BUCKET], 3);

    use(EMPTY_BUCKET);
    shell.headless->step();
    clickCell(9, 8);
    ASSERT_TRUE(boxGone());
    EXPECT_EQ(Main::item_list[EMPTY_BUCKET], 2);
    EXPECT_EQ(Main::item_list[FULL_BUCKET], 2);
    // The message is queued, or already shown if the box took frames to go.
    auto* filled = dynamic_cast<ui::DialogBox*>(Main::open_menu ? Main::open_menu.get() : Main::peekLast());
    ASSERT_NE(filled, nullptr);
    std::string text = filled->getText();
    std::replace(text.begin(), text.end(), '\n', ' ');  // the box breaks its lines
    EXPECT_EQ(text, "You filled the bucket with water.");
    EXPECT_EQ(Tile::unpackLower(area->getTile(9, 8)), WATER) << "the water stays";
}

TEST_F(PlaceItemTest, EscapeGivesThePlacementUpBeforeTheMenuOpens) {
    use(TORCHES);
    shell.headless->step();
    ASSERT_NE(box(), nullptr);
    shell.escape();
    // The static handler has to be empty as soon as the Escape returns, while the box may still be
    // closing.
    EXPECT_FALSE(world::Followers::onBump);
    ASSERT_TRUE(boxGone());
    shell.headless->step();
    EXPECT_TRUE(Main::menus.empty()) << "no pause menu this time";
    EXPECT_EQ(Main::open_menu, nullptr);
    EXPECT_EQ(Main::item_list[TORCHES], 2);
    shell.escape();
    shell.headless->step();
    EXPECT_FALSE(Main::menus.empty()) << "the next Escape opens it";
}

TEST(PlaceItemText, LongDescriptionsBreakOnceAtTheirLastSpaceInReach) {
    struct Case {
        std::string desc, part;
    };
    // The second text breaks at the space after 22 characters, and the line break replaces that
    // space. The third has no space in reach, so it is cut after 24 characters and no letter is
    // lost.
    const Case cases[] = {
        {"Short and sweet.", "Short and sweet."},
        {"Boards to bridge water with, sturdy.", "Boards to bridge water\nwith, sturdy."},
        {"Abcdefghijklmnopqrstuvwxyzabc def", "Abcdefghijklmnopqrstuvwx\nyzabc def"},
    };
    // The literal is split after \xC0 because the C of Click is a hex digit and would be read as
    // part of the escape.
    for (const auto& c : cases)
        EXPECT_EQ(ui::PlaceItem::getText("Planks", c.desc),
                  "\xC0" "Click to place a \x04Planks\x01.\n" + c.part + "\xC0")
            << c.desc;
}

TEST(PlaceItemText, TheArticleFitsTheNameAndALongNameTakesALineOfItsOwn) {
    struct Case {
        std::string name, heading;
    };
    // The bytes \x04 and \x01 do not count towards the 26 characters. When the name moves to its
    // own line, the article stays behind on the first.
    const Case cases[] = {
        {"Torch", "Click to place a \x04Torch\x01.\n"},
        {"Oil Jar", "Click to place an \x04Oil Jar\x01.\n"},  // 26 characters: a full line
        // "Click to place a Full Bucket." would be 29 characters on a line of 26.
        {"Full Bucket", "Click to place a\n\x04" "Full Bucket\x01.\n"},
        {"Empty Bucket", "Click to place an\n\x04" "Empty Bucket\x01.\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::PlaceItem::getText(c.name, "Short."), "\xC0" + c.heading + "Short.\xC0") << c.name;
}

} // namespace
