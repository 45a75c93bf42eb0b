/*
 * Drives Main through entering, showing and leaving an area, with the game running headless. A
 * test usually sets the tutorial step, story step or location first, then calls enter(), which
 * hands a KindArea to Main::instance->enterArea, and looks at the children of Main's inner sprite:
 * the view, the menu button, the mini-map and then any hint. Time passes only when a test steps
 * the stage, so waits are counted in frames. Most of the state is static in Main, MapLocation and
 * MapPoint and outlives a test, which is why the fixture sets it both before and after.
 */
#include <gtest/gtest.h>

#include "ShellStage.h"
#include "battlescreen/MenuButton.h"
#include "controller/SavedGame.h"
#include "core/CoreFixture.h"
#include "cutscenes/MapItemUses.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "fixtures/LayoutCheck.h"
#include "help/BounceHelp.h"
#include "kit/SettingsStore.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "ui/ConfirmWindow.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/Sign.h"

using shell_test::ShellStage;

namespace {

using Followers = std::vector<std::shared_ptr<Follower>>;

// An area of a given kind that counts its entries and may refuse to be left.
struct KindArea : world::Area {
    KindArea(int kind) : world::Area(2, 2, 0), kind(kind) {}
    int kind;
    int getType() const override { return kind; }
    int entries = 0;
    // Not owned; it is compared by address with the view's own party, to show that both are one
    // object.
    world::Followers* enteredBy = nullptr;
    void enter(world::Followers& party) override {
        ++entries;
        enteredBy = &party;
    }
    // Cleared by a test to play a quest that cannot be left before it is finished.
    bool leaveAllowed = true;
    bool canLeave() const override { return leaveAllowed; }
};

// A running controller past its title screen, a team of two, one reserve and one more
// owned follower, and the tutorial finished unless a test says otherwise.
struct AreaTest : core_test::CoreTest {
    // A member, so it is built before SetUp runs and a fresh one serves each test.
    ShellStage shell;

    void SetUp() override {
        shell.toTitle();  // the splash leads to the title once; later frames leave the view alone
        core_test::CoreTest::SetUp();
        // Blank entries for ids 0 to 30, which covers the items used here, 6 (the rope) and 21.
        Item::list.assign(31, Item{});
        Main::player_team = {mine(3), mine(4)};
        Main::player_reserves = {mine(5)};
        Main::player_list = {mine(6)};
        // At 999 an entry adds no hint, so inner holds exactly three children unless a test picks
        // another step.
        Main::SHOW_HELP = 999;
        map::MapLocation::cur_location = -1;
        map::MapPoint::progress = 0;
    }
    // These statics would carry over into the next test of the program, so they go back to their
    // starting values even after a test that failed halfway.
    void TearDown() override {
        Main::SHOW_HELP = 0;
        map::MapLocation::cur_location = -1;
        map::MapPoint::progress = 0;
        core_test::CoreTest::TearDown();
    }

    // The owner is whoever Main::player is at the time of the call; a follower made earlier keeps
    // the old deity if the player is replaced.
    std::shared_ptr<Follower> mine(int kind) {
        return std::make_shared<Follower>(Main::player, FollowerType::list[kind], 3);
    }
    // The caller shares the area with Main, so its counters and rope tile can still be read after
    // it has been left. It may be called again while an area is shown: the new view then replaces
    // the old one together with its hint.
    std::shared_ptr<KindArea> enter(int kind = 0, int x = 3, int y = 4) {
        auto area = std::make_shared<KindArea>(kind);
        Main::instance->enterArea(area, x, y);
        return area;
    }
    static kit::Sprite& inner() { return *Main::instance->inner; }
    // Finds only direct children of inner. The pointers belong to the display tree, so ask again
    // after stepping frames, entering or leaving, any of which may remove a hint.
    static std::vector<help::BounceHelp*> bubbles() {
        std::vector<help::BounceHelp*> found;
        for (int i = 0; i < inner().numChildren(); ++i)
            if (auto* b = dynamic_cast<help::BounceHelp*>(inner().getChildAt(i))) found.push_back(b);
        return found;
    }
    // Reads the settings store rather than Main::SHOW_HELP, so a step that was raised but not
    // stored is noticed.
    static int storedHelp() { return Main::settings->get("help").toInt(); }
};

} // namespace

TEST_F(AreaTest, TheViewTheMenuButtonAndTheMiniMapComeInThatOrder) {
    auto area = enter(2, 3, 4);
    ASSERT_TRUE(Main::isArea());
    auto* view = &Main::getArea();
    EXPECT_EQ(view->area, area);
    ASSERT_EQ(inner().numChildren(), 3);
    EXPECT_EQ(inner().getChildAt(0), view);
    EXPECT_NE(dynamic_cast<MenuButton*>(inner().getChildAt(1)), nullptr);
    EXPECT_EQ(inner().getChildAt(2), view->minimap.get());

    auto* party = view->party();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->parent(), view->object.get());
    EXPECT_EQ(party->numChildren(), 2) << "one figure a follower of the team";
    EXPECT_EQ(area->entries, 1) << "the area's own entry runs once, after the view is up";
    EXPECT_EQ(area->enteredBy, party);

    // The team set while the area is shown walks on it.
    Followers other{mine(7)};
    // One follower in place of two: the party object stays the same and only its figures are
    // rebuilt, from 2 to 1.
    Main::setActive(other);
    EXPECT_EQ(party->numChildren(), 1);
}

TEST_F(AreaTest, ThePartysTileIsKnownOnlyWhileTheAreaIsShown) {
    enter(0, 3, 4);
    ASSERT_TRUE(Main::partyTile().has_value());
    EXPECT_EQ(Main::partyTile()->x, 3);
    EXPECT_EQ(Main::partyTile()->y, 4);

    // A game saved here records the location and the tile.
    map::MapLocation::cur_location = 7;
    // Writing leaves the position at the end of the bytes, so it has to go back to 0 before the
    // same array is read.
    kit::ByteArray bytes;
    SavedGame::write(bytes);
    bytes.setPosition(0);
    SavedGame game = SavedGame::read(bytes);
    EXPECT_EQ(game.location, 7);
    EXPECT_EQ(game.tileX, 3);
    EXPECT_EQ(game.tileY, 4);

    Main::instance->leaveArea(false);
    EXPECT_FALSE(Main::partyTile().has_value());
}

TEST_F(AreaTest, EachKindPlaysItsTerrainMusicButCrystalKeepsWhatPlays) {
    const char* expected[] = {"Field", "Caves", "Ruins", "Beach", "Woods", "Bog",
                              "Tomb",  "Tundra", "Volcano", "Sky", "Title"};
    for (int kind = 0; kind <= 10; ++kind) {
        Main::fade_music = false;
        // Reset in each round, because kind 10 expects "Title" by leaving the music alone; without
        // the reset it would still find "Sky" from kind 9. The other ten kinds must replace it.
        Main::cur_bgm = "Title";
        enter(kind);
        EXPECT_EQ(Main::cur_bgm, expected[kind]) << "kind " << kind;
    }
}

TEST_F(AreaTest, TheTutorialStepDecidesTheHint) {
    struct Case {
        int before, after;
        bool bubble, kept;  // a bubble shown; kept in Main::bounce_help
    };
    // Steps 0 and 2 both lead to 3 with a passing hint, and 14 leads to 15 with one that is kept.
    // Any other step listed stays as it is and shows nothing.
    const Case cases[] = {
        {0, 3, true, false}, {2, 3, true, false}, {3, 3, false, false},
        {5, 5, false, false}, {14, 15, true, true}, {15, 15, false, false}, {999, 999, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        Main::SHOW_HELP = c.before;
        Main::bounce_help.reset();
        // A marker no step uses: reading -1 back proves that nothing was stored, while a changed
        // step must have overwritten it.
        Main::settings->set("help", -1);
        enter();
        EXPECT_EQ(Main::SHOW_HELP, c.after);
        EXPECT_EQ(storedHelp(), c.after == c.before ? -1 : c.after) << "a new step is stored at once";
        auto shown = bubbles();
        ASSERT_EQ(shown.size(), c.bubble ? 1u : 0u);
        // shown[0] is read only when kept is set, and the one such case also expects a bubble, so
        // an empty list is not indexed.
        EXPECT_EQ(Main::bounce_help.get(), c.kept ? shown[0] : nullptr);
    }
}

TEST_F(AreaTest, TheFirstHintIsCentredUnderTheLeaderAndTheConversionHintSitsBesideTheMenuButton) {
    Main::SHOW_HELP = 0;
    enter();
    auto* first = bubbles().at(0);
    // 29 characters of 10 pixels take 290 of the 320, and half of the 30 left over is the margin.
    EXPECT_EQ(first->x, 15);  // (320 - 10 * 29) >> 1
    EXPECT_EQ(first->y, 112 + 24) << "under the leader's picture, the leader in the screen's middle";
    EXPECT_EQ(first->frames, 72);

    Main::SHOW_HELP = 14;
    enter();
    auto* last = bubbles().at(0);
    EXPECT_EQ(last->x, 42);
    EXPECT_EQ(last->y, 2) << "three lines raise it by a line";
    EXPECT_EQ(last->frames, 200);
    // "View your newly", "converted follower in", "the menu!": clear of the mini-map at x 257.
    ASSERT_EQ(last->numChildren(), 4);
    EXPECT_EQ(last->getChildAt(2)->y, 24);
    EXPECT_EQ(last->getChildAt(3)->x, -10);
    EXPECT_EQ(last->getChildAt(3)->y, 8);

    // The pause menu takes it away for good.
    Main::instance->openMenu();
    // The hint is held twice, as a child of inner and in Main::bounce_help, and both have to let
    // go of it.
    EXPECT_TRUE(bubbles().empty());
    EXPECT_EQ(Main::bounce_help, nullptr);
}

// Wherever the leader stands on the screen (at the area's top edge, in its middle, at its
// bottom edge), the first hint keeps clear of the mini-map and the menu button in the
// top corners, and of the leader.
TEST_F(AreaTest, TheFirstHintKeepsClearOfTheMiniMapTheMenuButtonAndTheLeader) {
    constexpr double GAP = 2, MENU_BUTTON = 32;
    // The row moves the leader up or down the screen, and with it the place where the hint would
    // otherwise go.
    for (int row : {0, 1, 4}) {
        SCOPED_TRACE(row);
        Main::SHOW_HELP = 0;
        enter(0, 3, row);
        ASSERT_EQ(bubbles().size(), 1u);
        auto hint = bubbles()[0]->getBounds(&inner());
        // Grown by GAP on every side, so a hint that merely comes closer than 2 pixels counts as
        // crossing; a width of 290 is tested as 294.
        hint = {hint.x - GAP, hint.y - GAP, hint.width + 2 * GAP, hint.height + 2 * GAP};
        auto& view = Main::getArea();
        auto* party = view.party();
        ASSERT_NE(party, nullptr);
        // The leader's position is in the party's own coordinates, so it goes through global ones
        // into inner's, where all the boxes are compared.
        const auto leader = inner().globalToLocal(party->localToGlobal({party->getX(), party->getY()}));
        // A square of 32 around the leader's point, reaching 16 pixels each way.
        const kit::Rectangle leaderBox{leader.x - 16, leader.y - 16, 32, 32};
        auto crosses = [&](const kit::Rectangle& r) { return layout_check::detail::overlap(hint, r, 0); };
        EXPECT_FALSE(crosses(view.minimap->getBounds(&inner()))) << "the mini-map";
        // Child 1 is the menu button by the order of inner's children that the first test checks.
        auto* menu = dynamic_cast<MenuButton*>(inner().getChildAt(1));
        ASSERT_TRUE(menu && menu->numChildren() > 0);
        const auto corner = inner().globalToLocal(menu->getChildAt(0)->localToGlobal({0, 0}));
        EXPECT_FALSE(crosses({corner.x, corner.y, MENU_BUTTON, MENU_BUTTON})) << "the menu button";
        EXPECT_FALSE(crosses(leaderBox)) << "the leader";
        Main::instance->leaveArea(false);
    }
}

// A checkpoint's "Game Autosaved!" stands at the top of the screen as wide as its words: the
// mini-map in the corner stays in view while it waits for the player.
TEST_F(AreaTest, ACheckpointsBoxLeavesTheMiniMapInView) {
    enter();
    shell.pastMosaic();
    auto& view = Main::getArea();
    // Sets off the checkpoint directly at the leader's tile instead of walking the party onto it.
    view.area->handleMisc(world::Area::CHECKPOINT, *view.party(), 3, 4);
    shell.headless->step(12);
    auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "Game Autosaved!");
    constexpr double PAD = ui::Window::PAD;
    // The window's frame reaches PAD beyond its content on each side, so both corners are moved
    // outwards before the box is compared.
    const auto a = inner().globalToLocal(box->localToGlobal({-PAD, -PAD}));
    const auto b = inner().globalToLocal(box->localToGlobal({box->winWidth() + PAD, box->winHeight() + PAD}));
    EXPECT_FALSE(layout_check::detail::overlap({a.x, a.y, b.x - a.x, b.y - a.y}, view.minimap->getBounds(&inner()), 0))
        << "the box covers the mini-map";
}

// A sign's box opens at the top of the screen, where the hint at the menu stands: the hint
// waits unseen under it, so that the box reads alone, and shows again as it was once the
// box is closed.
TEST_F(AreaTest, ASignsBoxShowsAloneOverTheHintAtTheMenu) {
    Main::SHOW_HELP = 14;
    enter();
    shell.pastMosaic();
    // Twice the fade, so that the hint is fully in view before it is looked for; otherwise its
    // later absence would prove nothing.
    shell.headless->step(2 * help::BounceHelp::FADE_FRAMES);
    // Looks for "newly", a word of the hint's first line, "View your newly", among the texts found
    // under inner.
    auto hintShows = [] {
        for (const auto& t : layout_check::texts(inner()))
            if (t.text.find("newly") != std::string::npos) return true;
        return false;
    };
    ASSERT_TRUE(hintShows());
    world::Sign::display(3);
    shell.headless->step(40);  // the box has opened and typed its text
    ASSERT_NE(dynamic_cast<ui::DialogBox*>(Main::peekLast()), nullptr);
    EXPECT_FALSE(hintShows()) << "the hint shows through the box";
    // Escape may be needed more than once. The limit of ten turns a box that will not close into a
    // failed assertion below instead of an endless loop.
    for (int i = 0; i < 10 && !Main::menus.empty(); ++i) {
        shell.escape();
        shell.headless->step(20);
    }
    ASSERT_TRUE(Main::menus.empty()) << "the box is closed";
    // One more frame after the box has gone, in which the hint can come back.
    shell.headless->step();
    EXPECT_TRUE(hintShows()) << "the hint is back";
}

TEST_F(AreaTest, TheFirstHintLeadsToTheSecondAndWaitsWhileTheGameIsPaused) {
    Main::SHOW_HELP = 0;
    enter();
    Main::pause(nullptr);
    // 200 frames is well past the 104 the hint lasts in a running game, so finding it still there
    // shows that its clock stood still.
    shell.headless->step(200);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(Main::SHOW_HELP, 3) << "a paused game holds the hint";
    Main::unpause(nullptr);

    // 103 frames and then 1 pin the change to the exact frame: the first hint still stands after
    // 103 and has given way to the second after 104.
    shell.headless->step(103);
    ASSERT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(Main::SHOW_HELP, 3);
    shell.headless->step(1);
    auto shown = bubbles();
    ASSERT_EQ(shown.size(), 1u) << "the first hint is gone and the second is up";
    EXPECT_EQ(Main::SHOW_HELP, 4);
    EXPECT_EQ(storedHelp(), 4);
    EXPECT_EQ(shown[0]->x, 15);  // "Tap or bump enemies to fight!" is 29 characters too
    // The second hint has no follow-up action, so the chain ends with it.
    EXPECT_FALSE(shown[0]->onEnd);

    // Off an area the step still advances, with nothing shown.
    Main::instance->leaveArea(false);
    // Starts from 2 and still arrives at 4, the step of the second hint, without stopping at 3.
    Main::SHOW_HELP = 2;
    Main::instance->nextHelp();
    EXPECT_EQ(Main::SHOW_HELP, 4);
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(AreaTest, LeavingHealsEveryoneAndAutosavesOnlyWhenAsked) {
    // Brings every follower in all three lists down to 1 hit point and empties both kinds of mana,
    // so that healing which skips a list or a mana pool shows.
    auto hurt = [] {
        for (const auto* list : {&Main::player_team, &Main::player_reserves, &Main::player_list})
            for (const auto& f : *list) f->set_hp(1);
        Main::player->mp_deity = 0;
        Main::player->mp_follower = 0;
    };
    auto allHealed = [] {
        for (const auto* list : {&Main::player_team, &Main::player_reserves, &Main::player_list})
            for (const auto& f : *list)
                if (f->hp() != f->max_hp()) return false;
        return Main::player->hasFullMana();
    };

    map::MapLocation::cur_location = 7;
    enter();
    hurt();
    Main::instance->leaveArea(false);
    EXPECT_TRUE(allHealed());
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(map::MapLocation::cur_location, -1);
    EXPECT_FALSE(Main::saveExists("autosave"));

    // Leaving has put the location back to -1, so it is set again for the second round.
    map::MapLocation::cur_location = 7;
    enter();
    hurt();
    Main::instance->leaveArea(true);
    EXPECT_TRUE(allHealed());
    ASSERT_TRUE(Main::saveExists("autosave"));
    // The autosave is stored compressed and has to be unpacked before it is read. The location
    // comes back as 255 because -1 read as an unsigned byte is 255, so it was cleared before the
    // game was saved.
    kit::ByteArray bytes = Main::loadFile("autosave");
    Main::uncompress(bytes);
    EXPECT_EQ(SavedGame::read(bytes).location, 255) << "the autosave lies on the world map (location 255)";
}

TEST_F(AreaTest, LeavingInTheFourthStoryStepAfterScenesSixOrSevenBringsTheSummons) {
    struct Case {
        int location, progress, scene6, scene7;
        bool starts;
    };
    // A 7 in either scene is enough, but the area needs a location and the step must be exactly 4.
    const Case cases[] = {
        {5, 4, 7, 0, true},    {5, 4, 0, 7, true},    {5, 0x74, 7, 7, true},  // flags above the step do not matter
        {-1, 4, 7, 7, false},  {5, 3, 7, 7, false},   {5, 5, 7, 7, false},   {5, 4, 6, 8, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.location << " " << c.progress << " " << c.scene6 << " " << c.scene7);
        cutscenes::Scene6::state = c.scene6;
        cutscenes::Scene7::state = c.scene7;
        map::MapPoint::progress = c.progress;
        enter();
        map::MapLocation::cur_location = c.location;
        Main::instance->leaveArea(false);
        // The step is the low four bits of progress: 0x74 & 15 is 4, so that case starts the
        // summons and reaches 5. Cases that do not start keep their own low bits.
        EXPECT_EQ(map::MapPoint::getPart(), c.starts ? 5 : (c.progress & 15)) << "the summons opens step 5";
    }
}

TEST_F(AreaTest, LeaveAreaLeavesOrExplainsWhyNot) {
    auto area = enter();
    Main::instance->selectMenu(10);
    EXPECT_TRUE(Main::isMap());
    EXPECT_TRUE(Main::saveExists("autosave"));

    area = enter();
    area->leaveAllowed = false;
    // Item 6 is the rope; owning some turns the refusal into an offer to use one.
    Main::item_list[6] = 2;
    Main::instance->selectMenu(10);
    EXPECT_TRUE(Main::isArea());
    EXPECT_NE(dynamic_cast<ui::ConfirmWindow*>(Main::open_menu.get()), nullptr) << "a rope is offered";

    // The offer is cleared from the menu stack and from open_menu, so the box examined next can
    // only come from the second choice.
    Main::menus.clear();
    Main::open_menu.reset();
    Main::item_list[6] = 0;
    Main::instance->selectMenu(10);
    auto* box = dynamic_cast<ui::DialogBox*>(Main::open_menu.get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "You cannot leave this quest\nuntil you complete it or use\na \"Rope\" item.");
    EXPECT_EQ(box->numLines(), 3);
}

TEST_F(AreaTest, ARopeLeavesFromTheLeadersTileWithoutSaving) {
    auto area = enter(0, 3, 4);
    EXPECT_TRUE(cutscenes::MapItemUses::rope(nullptr, 6));
    // Nobody has moved since the entry, so the leader's tile is still the one passed to enter().
    EXPECT_EQ(area->ropeX, 3);
    EXPECT_EQ(area->ropeY, 4);
    EXPECT_TRUE(Main::isMap());
    EXPECT_FALSE(Main::saveExists("autosave"));
}

TEST_F(AreaTest, AnObjectOfForbiddenMagicQuakesTheWholeViewThenSettles) {
    enter();
    shell.pastMosaic();
    ASSERT_FALSE(Main::isPaused());
    // The list is static and may already be filled by an earlier test; it is loaded only when
    // empty.
    if (map::MapPoint::list.empty()) Main::loadCatalogue("data/mappoints", &map::MapPoint::init);
    map::MapPoint::progress = 9;
    auto& inner = *Main::instance->inner;
    const double x0 = inner.x;
    ASSERT_TRUE(cutscenes::MapItemUses::forbidden(nullptr, 21));
    bool moved = false;
    for (int frame = 0; frame < 60; ++frame) {
        shell.headless->step(1);
        // Remembers any shift, since the view may be back at x0 on the very frame that is looked
        // at last.
        moved = moved || inner.x != x0;
    }
    EXPECT_TRUE(moved) << "the view jolts";
    EXPECT_EQ(inner.x, x0) << "and comes back to rest";
    // The map points are shared with later tests, and TearDown puts back only the progress, not
    // the points themselves.
    map::MapPoint::resetAll(0);
}
