/*
 * Checks the party's bookkeeping through Main's static state: what a new game sets up, how
 * followers enter the owned and known tables, how damage and wipe-outs move followers between team
 * and reserves, when a rope is spent, and how designed kinds travel through their data file. Each
 * test plants followers or leftovers straight into Main's lists, makes one call and reads the same
 * lists back, or looks at which view and menu button the controller shows. The fixture's base
 * prepares the world first, and since the tables are shared statics, a test that loops rebuilds
 * what its last round moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PartyWorld.h"
#include "ShellStage.h"
#include "battlescreen/MenuButton.h"
#include "controller/GameOver.h"
#include "core/CoreFixture.h"
#include "map/MapPoint.h"
#include "map/MapRenderer.h"
#include "model/Book.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "skill/Spell.h"
#include "ui/DialogBox.h"
#include "world/Area.h"
#include "world/Tile.h"

using shell_test::PartyWorld;

namespace {

using Followers = std::vector<std::shared_ptr<Follower>>;
// Index of the rope in Main::item_list, which holds a count for each kind of item.
constexpr int ROPE = 6;

// The party's world, with the bestiary sized for the small core world.
struct PartyTest : PartyWorld {
    // The base's SetUp comes first, so the nine zeros replace whatever table it left. Nine entries
    // cover kinds 0 to 8, and recording a higher kind has to grow the table, which several tests
    // rely on.
    void SetUp() override {
        PartyWorld::SetUp();
        Main::known_follower.assign(9, 0);
    }

    // A level 3 follower of the player's, in neither the team nor the reserves until a test puts
    // it there. The default hp of -1 leaves the health the constructor gave; 0 makes a fallen one,
    // because the test is for hp >= 0. A kind outside the table throws from at().
    std::shared_ptr<Follower> mine(int kind, double hp = -1) {
        auto f = std::make_shared<Follower>(Main::player, FollowerType::list.at(kind), 3);
        if (hp >= 0) f->set_hp(hp);
        return f;
    }
    bool showsGameOver() const { return dynamic_cast<GameOver*>(Main::instance->getView()) != nullptr; }
    // Looks only at the direct children of the controller's inner layer, where the button sits
    // beside the view.
    bool hasMenuButton() const {
        for (int i = 0; i < Main::instance->inner->numChildren(); ++i)
            if (dynamic_cast<MenuButton*>(Main::instance->inner->getChildAt(i))) return true;
        return false;
    }

    // Writes designed kinds into the data folder's file, one record after another.
    static void writeDesigns(const std::vector<std::string>& names) {
        // Every record is given the same id here. On reading back, the place in the file decides
        // it: the first becomes 131, the second 132.
        for (const auto& name : names)
            Main::addFollowerType(core_test::makeKind(FollowerType::TOTAL, name, {core_test::STRIKE}));
    }
};

} // namespace

TEST_F(PartyTest, ANewGameStartsWithOneFollowerGoldAndTheAlignmentsKinds) {
    writeDesigns({"Moss", "Ember"});
    // Leftovers of an earlier game: a scrolled map, progress, a load time and a reserve follower.
    // The new game has to clear each of them, so none may already hold its starting value.
    map::MapRenderer::mapX = 120;
    map::MapPoint::progress = 9;
    Main::loadTime = 500;
    Main::player_reserves = {mine(4)};
    Main::instance->initPlayer("Orla", 1, FollowerType::GOOD, 12);

    ASSERT_NE(Main::player, nullptr);
    EXPECT_EQ(Main::player->name, "Orla");
    EXPECT_EQ(Main::player->gender, 1);
    EXPECT_EQ(Main::player->alignment, FollowerType::GOOD);
    EXPECT_EQ(Main::player->level, 5);
    EXPECT_EQ(Main::player->spell_lvls, (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(Main::player->hotbar(), (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(Main::gold, 50);
    // A tolerance rather than equality, since time passes between the start of the game and this
    // line.
    EXPECT_NEAR(Main::getPlayTime(), 0, 5);
    ASSERT_EQ(Main::player_team.size(), 1u);
    const Follower& first = *Main::player_team[0];
    EXPECT_EQ(first.type->id, 12);
    EXPECT_EQ(first.level, 3);
    EXPECT_EQ(first.owner, Main::player);
    EXPECT_TRUE(Main::player_reserves.empty());
    EXPECT_TRUE(Main::player_list.empty());

    EXPECT_EQ(Main::item_list.size(), Item::list.size());
    EXPECT_EQ(Main::item_list[0], 2);
    // Counts the zeros over the whole list. Entry 0 holds the two items just checked, so exactly
    // USE_COUNT - 1 entries are left at zero.
    EXPECT_EQ(std::count(Main::item_list.begin(), Main::item_list.end(), 0), Item::USE_COUNT - 1);
    EXPECT_EQ(Main::equipment_list, std::vector<int>(Equipment::list.size(), 0));
    EXPECT_EQ(Main::book_list, std::vector<int>(Book::list.size(), 0));

    // The expected bestiary ends at the starter's kind: 13 entries for kind 12. The GOOD
    // alignment's kinds 0 to 2 are marked with 1, while the starter's entry holds its number of
    // skills.
    std::vector<int> known(13, 0);
    known[0] = known[1] = known[2] = 1;
    known[12] = static_cast<int>(first.skills.size());
    EXPECT_EQ(Main::known_follower, known);
    EXPECT_EQ(Main::getOwnFollower(12), 1);
    EXPECT_EQ(Main::own_follower.size(), 13u);

    // The designed kinds follow the built-in ones, in the file's order.
    ASSERT_EQ(FollowerType::list.size(), 133u);
    // With 131 built-in kinds at 0 to 130, Moss lands at 131 and Ember at 132, which makes the 133
    // above.
    EXPECT_EQ(FollowerType::list[131]->name, "Moss");
    EXPECT_EQ(FollowerType::list[132]->id, 132);

    EXPECT_EQ(map::MapRenderer::mapX, 0) << "the remembered scroll is dropped: the new map starts at its left edge";
    EXPECT_EQ(map::MapPoint::progress, 0);
    EXPECT_NE(dynamic_cast<map::MapRenderer*>(Main::instance->getView()), nullptr);
    EXPECT_TRUE(hasMenuButton());
}

TEST_F(PartyTest, EachAlignmentKnowsItsThreeKinds) {
    struct Case { int alignment; std::vector<int> kinds; };
    for (const Case& c : std::vector<Case>{{FollowerType::EVIL, {3, 4, 5}},
                                           {FollowerType::NEUTRAL, {6, 7, 8}},
                                           {FollowerType::GOOD, {0, 1, 2}}}) {
        // Starter 40 lies outside all three groups, so its skill count cannot cover up an
        // alignment's mark. Comparing the whole table also shows that the marks of the game before
        // are gone.
        Main::newGame("Orla", 0, c.alignment, 40);
        std::vector<int> known(41, 0);
        for (int k : c.kinds) known[k] = 1;
        known[40] = static_cast<int>(Main::player_team[0]->skills.size());
        EXPECT_EQ(Main::known_follower, known) << "alignment " << c.alignment;
    }
}

TEST_F(PartyTest, GainingLosingAndSeeingFollowersKeepTheTables) {
    auto a = mine(12), b = mine(12);
    Main::ownFollower(*a);
    Main::ownFollower(*b);
    EXPECT_EQ(Main::getOwnFollower(12), 2);
    EXPECT_EQ(Main::getKnownFollower(12), static_cast<int>(a->skills.size()));
    Main::loseFollower(*a);
    // Two are owned and three are lost: the count goes 2, 1, 0 and then stays at 0.
    Main::loseFollower(*a);
    Main::loseFollower(*a);
    EXPECT_EQ(Main::getOwnFollower(12), 0) << "the count never goes below 0";

    // A kind never owned: nothing to take away, and the table does not grow.
    size_t owned = Main::own_follower.size();
    // Kind 60 lies past the end of the owned table, so losing one must neither write there nor
    // extend it.
    Main::loseFollower(*mine(60));
    EXPECT_EQ(Main::own_follower.size(), owned);
    EXPECT_EQ(Main::getOwnFollower(60), 0);

    // The tables follow the kind a follower has now.
    auto changed = mine(12);
    changed->type = FollowerType::list[40];
    // Created as kind 12 but now kind 40: the count goes to 40, and 12 stays at the 0 it fell to
    // above.
    Main::ownFollower(*changed);
    EXPECT_EQ(Main::getOwnFollower(40), 1);
    EXPECT_EQ(Main::getOwnFollower(12), 0);

    // Seeing records the largest number of skills met, and never counts as owning.
    auto seen = mine(70);
    // Three skills are seen first and two afterwards; the record stays at 3.
    seen->skills = {core_test::STRIKE, core_test::SHOOT, core_test::EVADE};
    Main::viewFollower(*seen);
    seen->skills.pop_back();
    Main::viewFollower(*seen);
    EXPECT_EQ(Main::getKnownFollower(70), 3);
    EXPECT_EQ(Main::getOwnFollower(70), 0);

    // An index below the table or past its end answers 0, so callers need no range check of their
    // own.
    EXPECT_EQ(Main::getKnownFollower(-1), 0);
    EXPECT_EQ(Main::getOwnFollower(-1), 0);
    EXPECT_EQ(Main::getOwnFollower(5000), 0);
}

TEST_F(PartyTest, HiddenFollowersAreNeitherCountedNorRecorded) {
    auto wall = core_test::makeKind(1000, "Wall", {core_test::STRIKE});
    std::vector<std::shared_ptr<Follower>> hidden{mine(128), mine(129), mine(130),
                                                  std::make_shared<Follower>(Main::player, wall, 3)};
    // Hidden by the kind it was created as, whatever it has become since.
    auto turned = mine(129);
    turned->type = FollowerType::list[12];
    hidden.push_back(turned);
    // One follower of kind 12 is owned, in a table of 13 entries. Counting kind 128 or 1000 would
    // lengthen this table, and recording the turned follower as kind 12 would lengthen the
    // nine-entry bestiary, so comparing whole tables catches either.
    Main::own_follower = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    auto known = Main::known_follower;
    auto owned = Main::own_follower;
    for (const auto& f : hidden) {
        Main::ownFollower(*f);
        Main::viewFollower(*f);
        Main::loseFollower(*f);
        EXPECT_EQ(Main::known_follower, known) << f->orig_type->id;
        EXPECT_EQ(Main::own_follower, owned) << f->orig_type->id;
    }
}

TEST_F(PartyTest, TheBestiaryGrowsOnDemandAndKeepsTheLargestValue) {
    // Kind 40 needs 41 entries, so the table grows from 9 and the gap is filled with zeros.
    Main::_viewFollower(40, 2);
    ASSERT_EQ(Main::known_follower.size(), 41u);
    EXPECT_EQ(Main::known_follower[40], 2);
    EXPECT_EQ(Main::known_follower[39], 0);
    Main::_viewFollower(40, 1);
    EXPECT_EQ(Main::known_follower[40], 2);
    Main::_viewFollower(40, 4);
    EXPECT_EQ(Main::known_follower[40], 4);
    // Kind 3 is already inside the table, so the size stays as it is.
    Main::_viewFollower(3, 0);
    EXPECT_EQ(Main::known_follower.size(), 41u);
}

TEST_F(PartyTest, SettingATeamWithNobodyAliveSwapsInTheReservesOrEndsTheGame) {
    auto alive = mine(3), fallen = mine(4, 0), reserve = mine(5), fallenReserve = mine(6, 0);

    Main::player_reserves = {reserve};
    // One living follower is enough: the team is taken as given, the fallen one still in front,
    // and the reserves are not touched.
    EXPECT_TRUE(Main::setActiveSwap({fallen, alive}));
    EXPECT_EQ(Main::player_team, (Followers{fallen, alive}));
    EXPECT_EQ(Main::player_reserves, Followers{reserve});

    // Nobody in the new team lives, so the two lists change places whole: the reserve steps in and
    // the fallen one becomes the reserve.
    EXPECT_TRUE(Main::setActiveSwap({fallen}));
    EXPECT_EQ(Main::player_team, Followers{reserve});
    EXPECT_EQ(Main::player_reserves, Followers{fallen});
    EXPECT_FALSE(showsGameOver());

    Main::player_reserves = {fallenReserve};
    // With the reserves fallen too, no swap can help: the call returns false, and the game over
    // view comes up without the menu button.
    EXPECT_FALSE(Main::setActiveSwap({fallen}));
    EXPECT_TRUE(showsGameOver());
    EXPECT_FALSE(hasMenuButton());
}

TEST_F(PartyTest, DamageOutsideBattleFollowsTheTypesAndTheGrid) {
    // Kind 20 is Fire, which takes double from Water (type 2); kind 21 is plain Normal.
    FollowerType::list[20]->types = {1, -1};
    auto fire = mine(20, 10), plain = mine(21, 10), fallen = mine(22, 0);
    struct Case { double amount; double fireAfter, plainAfter; };
    // Health is kept on a grid of 1/65536. That is a power of two, so the expected values are
    // exact doubles and can be compared with EXPECT_EQ. In the first row the fire one loses 2 x
    // 1.5 = 3 and ends at 7, while the plain one loses 1.5 and ends at 8.5.
    const double step = 1.0 / 65536;
    for (const Case& c : std::vector<Case>{
             {1.5, 7, 8.5},
             {step / 4, 10, 10},                   // half a step off the fire one: halves go up
             {step * 3 / 4, 10 - step, 10 - step},  // 1.5 steps off the fire one, 0.75 off the other
             {100, 0, 0},                          // never below 0
         }) {
        fire->set_hp(10);
        plain->set_hp(10);
        // Both lists are set again each round, because a wipe-out swaps them. The follower already
        // at 0 is there to show that damage does not take it below.
        Main::player_team = {fire, plain, fallen};
        Main::player_reserves = {};
        Main::damageActiveFollowers(c.amount, 2);
        EXPECT_EQ(fire->hp(), c.fireAfter) << c.amount;
        EXPECT_EQ(plain->hp(), c.plainAfter) << c.amount;
        EXPECT_EQ(fallen->hp(), 0);
        // In these rows the fire and the plain one reach 0 together, so one of them tells for
        // both. A wiped team changes places with the empty reserves, which leaves the team empty.
        bool wiped = c.fireAfter == 0;
        EXPECT_EQ(Main::player_team.empty(), wiped) << c.amount;
    }
}

TEST_F(PartyTest, AWipeOutSwapsInTheReservesOrEndsTheGame) {
    auto a = mine(3, 2), b = mine(4, 0), reserve = mine(5);
    Main::player_team = {a, b};
    Main::player_reserves = {reserve};
    // The 5 takes the first one's 2 health to 0, and the second had already fallen, so the team is
    // wiped. The damage falls before the swap, which is why the reserve arrives unhurt.
    Main::damageActiveFollowers(5, 0);
    EXPECT_EQ(a->hp(), 0);
    EXPECT_EQ(Main::player_team, Followers{reserve});
    EXPECT_EQ(Main::player_reserves, (Followers{a, b}));
    EXPECT_DOUBLE_EQ(reserve->hp(), reserve->max_hp()) << "the reserves take no part of it";
    EXPECT_FALSE(showsGameOver());

    // With nobody left anywhere the game ends; the emptied lists still swap.
    Main::player_team = {a};
    // It fell in the first half; with 1 health it is alive again, so it is this blow that ends the
    // game.
    a->set_hp(1);
    Main::player_reserves = {};
    Main::damageActiveFollowers(5, 0);
    EXPECT_TRUE(Main::player_team.empty());
    EXPECT_EQ(Main::player_reserves, Followers{a});
    EXPECT_TRUE(showsGameOver());
    EXPECT_FALSE(hasMenuButton());
}

TEST_F(PartyTest, ARopeIsSpentAndSavedOnlyWhenItWorks) {
    Main::newGame("Orla", 0, FollowerType::NEUTRAL, 3);
    kit::ByteArray tiles = Main::getBytes("data/tiles");
    world::Tile::init(tiles);
    // A place whose answer about ropes is a flag, so the same area can first refuse and then allow
    // one.
    struct RopeArea : world::Area {
        RopeArea() : world::Area(2, 2, 0) {}
        bool allowed = true;
        bool canUseRope() const override { return allowed; }
    };
    auto area = std::make_shared<RopeArea>();
    // The 3 and 4 are looked for again below, as the ropeX and ropeY the area holds once a rope
    // has worked.
    Main::instance->enterArea(area, 3, 4, false);

    // No rope: the rope is not even tried.
    Main::useRope();
    EXPECT_TRUE(Main::isArea());
    EXPECT_EQ(Main::open_menu, nullptr);
    EXPECT_FALSE(Main::saveExists("autosave"));

    // A rope the place refuses stays in the bag.
    Main::item_list[ROPE] = 2;
    area->allowed = false;
    Main::useRope();
    EXPECT_EQ(Main::item_list[ROPE], 2);
    auto* box = dynamic_cast<ui::DialogBox*>(Main::peekLast());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), "Can't use ropes here!");
    EXPECT_FALSE(Main::saveExists("autosave"));

    // Drops the refusal's box, so that the next try starts with no window open.
    Main::menus.clear();
    area->allowed = true;
    Main::useRope();
    EXPECT_TRUE(Main::isMap());
    EXPECT_EQ(area->ropeX, 3);
    EXPECT_EQ(area->ropeY, 4);
    EXPECT_EQ(Main::item_list[ROPE], 1);
    ASSERT_TRUE(Main::saveExists("autosave"));
    kit::ByteArray saved = Main::loadFile("autosave");
    Main::uncompress(saved);
    // A value neither the bag nor the save has held: the 1 read after loading can then only come
    // from the autosave. Had it been written before the rope was spent, it would give 2.
    Main::item_list[ROPE] = 9;
    ASSERT_TRUE(Main::load(saved));
    EXPECT_EQ(Main::item_list[ROPE], 1) << "the autosave comes after the rope is spent";
}

TEST_F(PartyTest, DesignedKindsAreAppendedToTheirFileAndReadBackInOrder) {
    EXPECT_TRUE(Main::getAddTypes().empty()) << "no file yet";
    writeDesigns({"Moss", "Ember", "Gale"});
    auto kinds = Main::getAddTypes();
    ASSERT_EQ(kinds.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kinds[i]->id, 131 + i);
    EXPECT_EQ(kinds[0]->name, "Moss");
    EXPECT_EQ(kinds[2]->name, "Gale");
    EXPECT_EQ(FollowerType::list.size(), 131u) << "the kind table is not changed by the file";

    // A file cut inside its last record keeps the kinds before the damage, for a new game too.
    auto bytes = *Main::loadData("custom_followers");
    // One byte less damages only Gale, the last record. Moss and Ember still read back, so the new
    // game's table has 131 + 2 = 133 kinds and ends with Ember.
    bytes.setLength(bytes.length() - 1);
    Main::saveData("custom_followers", bytes);
    EXPECT_EQ(Main::getAddTypes().size(), 2u);
    Main::newGame("Orla", 0, FollowerType::EVIL, 3);
    ASSERT_EQ(FollowerType::list.size(), 133u);
    EXPECT_EQ(FollowerType::list[132]->name, "Ember");
}

// A designs file that cannot be read does not stop a new game: the game starts without
// its kinds, the player is told before the story goes on, and the file is left alone.
TEST_F(PartyTest, ANewGameTellsOfADesignsFileItCannotRead) {
    const std::string file = std::string(Main::DATA_DIR) + "/custom_followers";
    // A folder under the file's name exists but cannot be read as a file, whichever account runs
    // the test.
    std::filesystem::create_directories(file);
    bool storyGoesOn = false;
    // The last argument is what carries the story on; the flag shows when it is called.
    Main::instance->initPlayer("Orla", 1, FollowerType::GOOD, 12, [&] { storyGoesOn = true; });

    ASSERT_NE(Main::player, nullptr);
    EXPECT_EQ(FollowerType::list.size(), 131u) << "no designed kind";
    auto box = std::dynamic_pointer_cast<ui::DialogBox>(Main::open_menu);
    ASSERT_NE(box, nullptr) << "the player is told";
    std::string text = box->getText();
    // The box may break its text into lines anywhere, so line breaks become spaces before phrases
    // are searched for.
    std::replace(text.begin(), text.end(), '\n', ' ');
    EXPECT_NE(text.find("data/custom_followers, could not be read"), std::string::npos) << text;
    EXPECT_NE(text.find("left as it is"), std::string::npos) << text;
    EXPECT_FALSE(storyGoesOn) << "the story waits for the box";
    // Closing the box is what lets the story go on, so the callback has to have run by the time
    // onClose returns.
    box->onClose();
    EXPECT_TRUE(storyGoesOn);
    EXPECT_TRUE(std::filesystem::is_directory(file)) << "the file is left as it is";
}
