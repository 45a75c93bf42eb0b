// The preserve as the player pays for it: whatever the terrain, its area holds treasure
// chests, loose and guarded fruit, seven unique chests and twenty groups of strong
// followers of that terrain (and of the player's own designs), and its chests give what
// they hold when the party walks into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "MapFixture.h"
#include "kit/Keyboard.h"
#include "kit/Random.h"
#include "map/MapPreserve.h"
#include "model/CustomFollower.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"

using namespace map_test;
using world::EventLayout;

namespace {

constexpr int PRESERVE = 59;
// Twenty groups in bands of five make four bands: groups 0 to 4 are band 0 and groups 15 to 19 are
// band 3.
constexpr int GROUPS = 20, MEMBERS = 6, BAND = 5;
// The level stored in a follower is one lower than the level shown, which is why the test below
// subtracts 1.
constexpr int LOWEST_LEVEL = 26, BAND_LEVELS = 2, LEVEL_SPAN = 2;  // levels as the player sees them
constexpr int MELEE = 20, RANGED = 41;

// Helpers to pay for a visit, count what the area holds and walk the party into a chest. They read
// the area's tiles directly, so a chest that has been opened shows as a changed event code in its
// cell.
struct Preserve : MapGame {
    static map::MapPreserve& preserve() { return dynamic_cast<map::MapPreserve&>(*map::MapPoint::list[PRESERVE]); }
    // Pays the fee and enters the preserve with that terrain; the area entered, or null.
    std::shared_ptr<world::Area> visit(int terrain) {
        // A test may visit several terrains in a row, so the area of the last visit is left, and
        // its transition finished, before the next fee is paid.
        if (Main::isArea()) {
            Main::instance->leaveArea(false);
            shell.pastMosaic();
        }
        // Exactly the fee, so each visit starts its area with no gold left over.
        Main::gold = map::MapPreserve::FEE;
        preserve().terrain = terrain;
        preserve().enter();
        step();
        return Main::isArea() ? Main::getArea().area : nullptr;
    }
    // How many cells hold each event code.
    static std::map<int, int> census(const world::Area& area) {
        std::map<int, int> codes;
        for (int y = 0; y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x)
                if (int e = world::Tile::unpackEvent(area.getTile(x, y))) ++codes[e - 1];
        return codes;
    }
    // The same numbering as census(), with -1 for a cell that holds no event.
    static int code(const world::Area& area, int x, int y) { return world::Tile::unpackEvent(area.getTile(x, y)) - 1; }
    // Stands the party below (x, y) and walks up into it until the cell's code changes.
    bool walkInto(const std::shared_ptr<world::Area>& area, int x, int y) {
        Main::instance->enterArea(area, x, y + 1, false);
        step();
        int before = code(*area, x, y);
        shell.headless->keyDown(kit::Keyboard::UP);
        bool changed = false;
        // Up to 60 frames are given for the step and the event; if the code has not changed by
        // then the result is false.
        for (int i = 0; i < 60 && !changed; ++i) {
            step();
            changed = code(*area, x, y) != before;
        }
        // The key is released whether or not anything happened, otherwise the party would keep
        // walking in the frames that follow.
        shell.headless->keyUp(kit::Keyboard::UP);
        step();
        return changed;
    }
    // A cell holding code, with no group beside it to guard it and the cell below free to
    // stand on.
    static std::optional<std::pair<int, int>> find(const world::Area& area, int wanted) {
        // Only the four cells that share a side count as beside the chest. contains() comes first
        // because the neighbour may lie outside the area.
        auto guarded = [&](int x, int y) {
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (area.contains(x + dx, y + dy) && area.isEnemy(area.getTile(x + dx, y + dy))) return true;
            return false;
        };
        // Stops one row short of the bottom so that the cell below, where walkInto() stands the
        // party, always exists. The first match in row order is returned.
        for (int y = 1; y + 1 < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x)
                if (code(area, x, y) == wanted && code(area, x, y + 1) == -1 && !guarded(x, y) &&
                    !world::Tile::isBlocking(area.getTile(x, y + 1), area))
                    return std::pair{x, y};
        return std::nullopt;
    }
};

TEST_F(Preserve, EveryTerrainHoldsChestsRewardsAndGroupsOfItsOwnKinds) {
    const std::set<int> fruit{0, 1, 2, 5};  // the weighted rewards
    for (int terrain = 0; terrain < map::MapPreserve::TERRAINS; ++terrain) {
        SCOPED_TRACE(map::MapLocation::terrain_names[terrain]);
        // A seed of its own for each terrain makes a failure repeat with the same area.
        kit::Random::seed(terrain + 1);
        auto area = visit(terrain);
        ASSERT_TRUE(area);
        auto l = area->layout();
        auto codes = census(*area);
        EXPECT_EQ(codes[l.firstSpecial() + EventLayout::CHEST], 12);
        // The seven unique chests have consecutive codes, so each is counted by itself; a total of
        // seven would not notice one laid twice and another left out.
        for (int j = 0; j < 7; ++j) EXPECT_EQ(codes[l.firstSpecial() + EventLayout::UNIQUE_CHEST + j], 1) << j;
        EXPECT_EQ(codes[l.firstMisc() + world::Area::CHECKPOINT], 0);

        std::set<int> rewards;
        int laid = 0;
        for (auto [c, n] : codes)
            if (c >= l.firstItem() && c < l.firstSpecial()) {
                rewards.insert(c - l.firstItem());
                laid += n;
            }
        // Equality checks both directions: no other reward is laid, and none of the four is absent
        // from any terrain.
        EXPECT_EQ(rewards, fruit);
        EXPECT_GE(laid, 16) << "sixteen lie loose, the others beside groups";
        EXPECT_LE(laid, 32);

        const auto& kinds = world::Events::reserve_followers.at(terrain);
        auto windows = map::MapPreserve::windows(static_cast<int>(kinds.size()));
        const auto& groups = area->events->enemy_groups;
        ASSERT_EQ(groups.size(), size_t(GROUPS));
        for (int g = 0; g < GROUPS; ++g) {
            // Group 7, for example, is in band 1, and its kinds must come from the second window.
            int band = g / BAND;
            std::set<int> window(kinds.begin() + windows[band].first, kinds.begin() + windows[band].second);
            // Band 0 allows stored levels 25 to 27 and band 3 allows 31 to 33, which the player
            // sees as 26 to 28 and 32 to 34.
            int low = LOWEST_LEVEL + BAND_LEVELS * band - 1;
            ASSERT_EQ(groups[g]->team.size(), size_t(MEMBERS)) << "group " << g;
            for (const auto& f : groups[g]->team) {
                EXPECT_TRUE(window.count(f->type->id)) << "group " << g << " kind " << f->type->id;
                EXPECT_GE(f->level, low);
                EXPECT_LE(f->level, low + LEVEL_SPAN);
                // The lists must not be empty before the selected weapon is looked up in them by
                // index.
                ASSERT_FALSE(f->melee.empty());
                ASSERT_FALSE(f->ranged.empty());
                EXPECT_EQ(f->melee[f->sel_melee]->id, MELEE);
                EXPECT_EQ(f->ranged[f->sel_ranged]->id, RANGED);
            }
        }
    }
}

TEST_F(Preserve, TheUniquePrizesComeFromTheFirstDrawsOfTheVisit) {
    kit::Random::seed(3);
    // Takes four numbers, then sets the same seed again so that the visit draws the same four.
    // This holds only while nothing in entering the preserve draws before the unique prizes do; an
    // earlier draw would shift them all.
    double r[4];
    for (double& d : r) d = kit::random();
    kit::Random::seed(3);
    auto area = visit(0);
    ASSERT_TRUE(area);
    // Turns a draw into one of n choices by cutting off the fraction: 0.6 among 4 gives 2, so the
    // third chest would hold item 16.
    auto pick = [](double d, int n) { return static_cast<int>(d * n); };
    // The list alternates reward and amount, one pair for each chest. Equipment and book ids pass
    // through equipId and bookId because rewards share one numbering.
    EXPECT_EQ(area->events->unique,
              (std::vector<int>{12, 1, 13, 1, 14 + pick(r[0], 4), 1, 18, 1, world::Events::equipId(18 + pick(r[1], 3)), 1,
                                world::Events::equipId(39 + pick(r[2], 3)), 1,
                                world::Events::bookId(26 + pick(r[3], 3)), 1}));
    EXPECT_EQ(area->events->battle_ct, 2);
}

TEST_F(Preserve, KindsThePlayerDesignedJoinTheBandsOfTheirDifficulty) {
    auto kind = std::make_shared<FollowerType>(*FollowerType::list[FIRST_KIND]);
    // The id must be the index the kind is about to get, so it is set before the push.
    kind->id = static_cast<int>(FollowerType::list.size());
    kind->name = "Lumen";
    kind->image = CustomFollower(0, 0);  // race "Human M": a field kind
    kind->difficulty = 2;
    kind->rareness = 1;  // as common as the commonest
    FollowerType::list.push_back(kind);
    kit::Random::seed(4);
    auto area = visit(0);
    // Removed before the assertion, because a failing ASSERT leaves the test at once and the extra
    // kind would stay in the shared list for later tests.
    FollowerType::list.pop_back();
    ASSERT_TRUE(area);
    std::vector<int> perBand(4, 0);
    const auto& groups = area->events->enemy_groups;
    for (size_t g = 0; g < groups.size(); ++g)
        for (const auto& f : groups[g]->team) perBand[g / BAND] += f->type == kind;
    // The band has 30 followers, five groups of six, in which the kind can turn up. The second
    // band is left unchecked here; the tiers are tested one by one further down.
    EXPECT_GT(perBand[0], 0) << "difficulty 2 suits the first band";
    EXPECT_EQ(perBand[2] + perBand[3], 0) << "but not the strongest";
}

TEST_F(Preserve, ItsRewardsAreWeighedAsItsTablesSay) {
    const auto weights = map::MapPreserve::itemWeights();
    const std::map<size_t, double> fruit{{0, 4}, {1, 3}, {2, 2}, {5, 1}};
    ASSERT_EQ(weights.size(), world::Events::createPDF().size());
    // The weights are indexed by reward id. The four fruits sum to 10, so reward 0 has four
    // chances in ten, and every other entry must be 0.
    for (size_t id = 0; id < weights.size(); ++id)
        EXPECT_EQ(weights[id], fruit.count(id) ? fruit.at(id) : 0.0) << "reward " << id;

    // Reward, least, most, weight.
    constexpr int GOLD = world::Events::GOLD;
    // The weights of the ten rows sum to 21, so gold, with 3, comes from one chest in seven on
    // average, between 60 and 70 of it.
    EXPECT_EQ(map::MapPreserve::treasure(),
              (std::vector<int>{GOLD, 60, 70, 3, 0, 2, 4, 4, 1, 2, 4, 3, 2, 2, 3, 2, 6, 1, 1, 1,
                                7, 1, 1, 1, 8, 1, 1, 4, 9, 1, 1, 1, 10, 1, 1, 1, 11, 1, 1, 1}));
}

// Over many visits each unique chest holds every prize its draw chooses among, and only
// those: one chest each, in the order of the table.
TEST_F(Preserve, EveryChoiceOfAUniquePrizeIsDrawn) {
    auto items = [](int first, int n) {
        std::set<int> ids;
        for (int k = 0; k < n; ++k) ids.insert(first + k);
        return ids;
    };
    // Passes each id through equipId or bookId, giving the numbering in which uniqueChests()
    // reports its prizes.
    auto as = [](std::set<int> ids, int (*reward)(int)) {
        std::set<int> out;
        for (int id : ids) out.insert(reward(id));
        return out;
    };
    // Position j is chest j, so the order here matters. items(14, 4) stands for 14, 15, 16 and 17,
    // and a set of one id is a prize that does not vary.
    const std::vector<std::set<int>> prizes{items(12, 1), items(13, 1), items(14, 4), items(18, 1),
                                            as(items(18, 3), world::Events::equipId),
                                            as(items(39, 3), world::Events::equipId),
                                            as(items(26, 3), world::Events::bookId)};
    std::vector<std::set<int>> drawn(prizes.size());
    constexpr int VISITS = 200;  // a choice among four missed that often: about one chance in 10^25
    for (int visit = 1; visit <= VISITS; ++visit) {
        kit::Random::seed(visit);
        const auto chests = map::MapPreserve::uniqueChests();
        // Checked before the loop indexes the list, which holds a reward and an amount for each
        // chest.
        ASSERT_EQ(chests.size(), 2 * prizes.size());
        for (size_t j = 0; j < prizes.size(); ++j) {
            drawn[j].insert(chests[2 * j]);
            EXPECT_EQ(chests[2 * j + 1], 1) << "chest " << j;
        }
    }
    for (size_t j = 0; j < prizes.size(); ++j) EXPECT_EQ(drawn[j], prizes[j]) << "chest " << j;
}

// Each band draws from its window of the terrain's kinds and the player's kinds of its
// tiers of difficulty: 2-3, 3-4, 4-5 and 6-7.
TEST_F(Preserve, EachBandTakesThePlayersKindsOfItsTiers) {
    // Kinds with an id from this size up are the ones added below, which lets the loop tell them
    // from the shipped kinds.
    const size_t designed = FollowerType::list.size();
    constexpr int FIELD = 0, HARDEST = 8;
    // Difficulties 1 and 8 belong to no tier; they are added to show that no band takes them.
    for (int difficulty = 1; difficulty <= HARDEST; ++difficulty) {
        auto kind = std::make_shared<FollowerType>(*FollowerType::list[FIRST_KIND]);
        kind->id = static_cast<int>(FollowerType::list.size());
        kind->name = "Lumen " + std::to_string(difficulty);
        kind->image = CustomFollower(0, 0);  // race "Human M": a field kind
        kind->difficulty = difficulty;
        FollowerType::list.push_back(kind);
    }
    // Neighbouring tiers overlap at 3 and 4, so those kinds appear in two bands, while 2, 5, 6 and
    // 7 appear in one each.
    const std::set<int> tiers[map::MapPreserve::BANDS] = {{2, 3}, {3, 4}, {4, 5}, {6, 7}};
    const auto& field = world::Events::reserve_followers.at(FIELD);
    const auto windows = map::MapPreserve::windows(static_cast<int>(field.size()));
    for (int band = 0; band < map::MapPreserve::BANDS; ++band) {
        const auto kinds = map::MapPreserve::bandKinds(FIELD, band);
        std::vector<int> ids;
        std::set<int> difficulties;
        for (const auto& k : kinds)
            if (static_cast<size_t>(k->id) >= designed) difficulties.insert(k->difficulty);
            else ids.push_back(k->id);
        // Compared as lists, so the shipped kinds must also keep the order they have in the
        // terrain's table.
        EXPECT_EQ(ids, std::vector<int>(field.begin() + windows[band].first, field.begin() + windows[band].second))
            << "band " << band;
        EXPECT_EQ(difficulties, tiers[band]) << "band " << band;
    }
    // Cuts the eight added kinds off the shared list again. The checks above are EXPECTs, which
    // carry on after a failure, so this line is still reached.
    FollowerType::list.resize(designed);
}

TEST_F(Preserve, ItsChestsGiveWhatTheyHold) {
    kit::Random::seed(6);
    auto area = visit(4);
    ASSERT_TRUE(area);
    auto l = area->layout();
    auto chest = find(*area, l.firstSpecial() + EventLayout::CHEST);
    ASSERT_TRUE(chest);
    // Gold and the total of items owned are noted first, since the chest's prize is drawn and may
    // be either.
    int gold = Main::gold;
    int owned = 0;
    for (int n : Main::item_list) owned += n;
    // Dropped from the cache so that finding it there afterwards proves the sound was fetched by
    // this chest.
    Main::music_cache.erase("chest");
    ASSERT_TRUE(walkInto(area, chest->first, chest->second));
    EXPECT_EQ(code(*area, chest->first, chest->second), l.firstSpecial() + EventLayout::OPEN_CHEST);
    int ownedAfter = 0;
    for (int n : Main::item_list) ownedAfter += n;
    // 60 is the least gold the treasure table gives.
    EXPECT_TRUE(Main::gold >= gold + 60 || ownedAfter > owned) << "gold or items";
    EXPECT_TRUE(Main::music_cache.count("chest")) << "it rings";

    // The box is closed before the next walk, with a limit on the tries so that a menu that stays
    // open cannot hang the test.
    for (int i = 0; i < 20 && !Main::menus.empty(); ++i) {  // the found-reward box
        shell.escape();
        step(8);
    }
    auto elixir = find(*area, l.firstSpecial() + EventLayout::UNIQUE_CHEST);
    ASSERT_TRUE(elixir);
    // The list may be too short to have an entry for item 12, which counts as owning none.
    int elixirs = Main::item_list.size() > 12 ? Main::item_list[12] : 0;
    ASSERT_TRUE(walkInto(area, elixir->first, elixir->second));
    EXPECT_FALSE(Main::isBattle()) << "the first two unique chests are free";
    ASSERT_GT(Main::item_list.size(), 12u);
    // Item 12 is the prize of the first unique chest, with an amount of 1.
    EXPECT_EQ(Main::item_list[12], elixirs + 1);
}

} // namespace
