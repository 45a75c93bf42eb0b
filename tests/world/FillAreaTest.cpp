// Filling a fresh area: the map is drawn again while too little of it is reachable,
// then everything goes on its tiles in a fixed order, each tile used once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "WorldFixture.h"
#include "core/CoreFixture.h"
#include "kit/Random.h"
#include "map/MapPoint.h"
#include "model/Follower.h"
#include "world/Area.h"
#include "world/EventLayout.h"
#include "world/Events.h"
#include "world/Sign.h"

using namespace world_test;
using world::EventLayout;
using world::Events;
using world::Tile;

namespace {

// A field that counts how often it is drawn; its start is (2, 2).
struct CountedField : world::Area {
    using world::Area::Area;
    int drawn = 0;
    std::function<void(CountedField&)> draw;
    void generate() override {
        ++drawn;
        if (draw) draw(*this);
    }
    int startX() const override { return 2; }
    int startY() const override { return 2; }
};

struct FillArea : TileWorld<core_test::CoreTest> {
    // 20 groups of one member each.
    static std::shared_ptr<Events> eventSet() {
        auto events = std::make_shared<Events>(
            [](Events::GroupList& groups) {
                for (int g = 0; g < 20; ++g)
                    groups.push_back(std::make_shared<world::EnemyGroup>(
                        FollowerList{std::make_shared<Follower>(nullptr, FollowerType::list[g], 1)}));
            },
            Events::createPDF(), std::vector<int>{Events::GOLD, 1, 1, 1}, std::vector<int>{3, 2, 4, 0, 5, 1}, 1);
        events->item_pdf[7] = 1;
        events->item_pdf[9] = 3;
        return events;
    }
    static std::shared_ptr<CountedField> field(int w, int h, std::shared_ptr<Events> events) {
        return std::make_shared<CountedField>(w, h, GRASS, std::move(events));
    }
    // How many cells hold each event code.
    static std::map<int, int> census(const world::Area& area) {
        std::map<int, int> codes;
        for (int y = 0; y < area.getTileHeight(); ++y)
            for (int x = 0; x < area.getTileWidth(); ++x)
                if (int e = Tile::unpackEvent(area.getTile(x, y))) ++codes[e - 1];
        return codes;
    }
};

TEST_F(FillArea, TooSmallAMapIsDrawnAgainButNotForever) {
    auto events = eventSet();
    auto small = field(2, 2, events);  // 1024 tiles: never enough
    small->build();
    EXPECT_EQ(small->drawn, Events::MAX_REGENERATIONS + 1);
    EXPECT_GT(census(*small).size(), 0u) << "the last map is filled all the same";

    auto kept = field(2, 2, eventSet());
    kept->events->regenerate = false;
    kept->build();
    EXPECT_EQ(kept->drawn, 1);

    // 4096 tiles less a wall along the bottom: 3999 candidates beside the start the
    // first time, too few; 4000 the second time, enough.
    auto tight = field(16, 1, eventSet());
    tight->draw = [](CountedField& a) {
        for (int x = 0; x < (a.drawn == 1 ? 96 : 95); ++x) a.setTile(x, 15, *Tile::list[ROCK]);
    };
    tight->build();
    EXPECT_EQ(tight->drawn, 2) << "4000 reachable tiles are enough, 3999 are not";
}

TEST_F(FillArea, EveryKindOfObjectTakesItsCountOfTiles) {
    kit::Random::seed(5);
    auto events = eventSet();
    events->nSign = 5;
    auto area = field(16, 4, events);
    area->build();
    auto l = area->layout();
    auto codes = census(*area);
    auto special = [&](int k) { return codes[l.firstSpecial() + k]; };
    EXPECT_EQ(special(EventLayout::CHEST), 12);
    EXPECT_EQ(special(EventLayout::MANA_FOUNTAIN), 1);
    EXPECT_EQ(special(EventLayout::DEITY_FOUNTAIN), 2);
    EXPECT_EQ(special(EventLayout::HEAL_FOUNTAIN), 3);
    EXPECT_EQ(special(EventLayout::UNIQUE_CHEST), 2) << "entry 0 has two chests";
    EXPECT_EQ(special(EventLayout::UNIQUE_CHEST + 1), 0) << "entry 1 has none, but keeps its code";
    EXPECT_EQ(special(EventLayout::UNIQUE_CHEST + 2), 1);
    EXPECT_EQ(codes[l.firstMisc() + world::Area::CHECKPOINT], 8);
    int signs = 0, nearStart = 0;
    for (int y = 0; y < area->getTileHeight(); ++y)
        for (int x = 0; x < area->getTileWidth(); ++x) {
            int m = Tile::unpackEvent(area->getTile(x, y)) - 1 - l.firstMisc();
            if (m < 0 || m == world::Area::CHECKPOINT) continue;  // with signs misc 9 is a sign too
            ++signs;
            nearStart += std::abs(x - 2) + std::abs(y - 2) <= Events::NEAR_START;
        }
    EXPECT_EQ(signs, 5);
    EXPECT_GE(nearStart, 1);
    int loose = codes[l.firstItem()] + codes[l.firstItem() + 7] + codes[l.firstItem() + 9];
    EXPECT_GE(loose, 16) << "sixteen lie loose, the rest beside groups";
    EXPECT_LE(loose, 32);
    // Reward 0 weighs nothing, but the first loose reward and the last guarded one are
    // drawn at quantile 0.
    EXPECT_GE(codes[l.firstItem()], 1);
    EXPECT_LE(codes[l.firstItem()], 2);
    int members = 0;
    for (auto [code, n] : codes) members += code < l.firstItem() ? n : 0;
    EXPECT_GE(members, 64) << "64 groups and one more at each road end";
}

TEST_F(FillArea, SetsWithoutSignsGetAmbushesAndThePreserveNoCheckpoints) {
    auto events = eventSet();
    auto area = field(16, 4, events);
    area->location = world::Area::PRESERVE;
    area->build();
    auto codes = census(*area);
    auto l = area->layout();
    EXPECT_EQ(codes[l.firstMisc() + world::Area::AMBUSH], 16);
    EXPECT_EQ(codes[l.firstMisc() + world::Area::CHECKPOINT], 0);

    auto quiet = eventSet();
    quiet->nEnemies = 0;
    auto calm = field(16, 4, quiet);
    calm->build();
    codes = census(*calm);
    l = calm->layout();
    EXPECT_EQ(codes[l.firstMisc() + world::Area::CHECKPOINT], 0);
    EXPECT_EQ(codes[l.firstMisc() + world::Area::AMBUSH], 0);
    for (auto [code, n] : codes) EXPECT_GE(code, l.firstItem()) << "no enemy without enemies";
}

// Checkpoints refuse every tile under an upper tile; the refused tiles must come back
// to the candidates once, or a later object could land on a taken cell.
TEST_F(FillArea, RefusedTilesReturnOnceSoNoObjectReplacesAnother) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        kit::Random::seed(seed);
        auto events = eventSet();
        events->nTreasure = events->nFountains = 0;
        events->unique.clear();
        events->regenerate = false;
        events->nItems = 2 * 255;  // a loose reward for every candidate
        auto area = field(1, 1, events);
        area->draw = [](CountedField& a) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) a.placeTile(x, y, *Tile::list[FLOWER]);
        };
        area->build();
        auto codes = census(*area);
        int first = area->layout().firstItem();
        EXPECT_EQ(codes[first] + codes[first + 7] + codes[first + 9], 255)
            << "seed " << seed << ": every candidate holds its own reward";
    }
}

// Half the items lie loose, their rewards drawn at the evenly spaced quantiles 0, 1/half,
// ... (half - 1)/half of the running weights: the first is reward 0 whatever it weighs,
// and an area whose rewards weigh nothing has reward 0 alone.
TEST_F(FillArea, LooseRewardsAreTheWeightsEvenlySpacedQuantiles) {
    const int last = static_cast<int>(Events::createPDF().size()) - 1;
    struct Case {
        const char* what;
        std::map<int, double> weights;
        int nItems;
        std::map<int, int> rewards;  // how many lie loose of each
    };
    const Case cases[] = {
        {"four even weights", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 8, {{0, 2}, {1, 1}, {2, 1}}},
        {"thirds", {{1, 1}, {2, 1}, {3, 1}}, 7, {{0, 1}, {1, 1}, {2, 1}}},
        {"reward 0 weighs nothing", {{7, 1}, {9, 3}}, 8, {{0, 1}, {7, 1}, {9, 2}}},
        {"the last reward alone", {{last, 1}}, 8, {{0, 1}, {last, 3}}},
        {"every weight zero", {}, 8, {{0, 4}}},
        {"one item, none loose", {{5, 1}}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto events = eventSet();
        events->nTreasure = events->nFountains = events->nEnemies = 0;  // the loose items alone
        events->unique.clear();
        events->regenerate = false;
        events->nItems = c.nItems;
        std::fill(events->item_pdf.begin(), events->item_pdf.end(), 0.0);
        for (auto [reward, weight] : c.weights) events->item_pdf[reward] = weight;
        auto area = field(1, 1, events);
        area->build();
        std::map<int, int> rewards;
        const int first = area->layout().firstItem();
        for (auto [code, n] : census(*area))
            if (code >= first && code <= first + last) rewards[code - first] += n;
        EXPECT_EQ(rewards, c.rewards);
    }
}

TEST_F(FillArea, TheAreasOwnStepDrawsFromTheSameCandidates) {
    struct Stepping : CountedField {
        using CountedField::CountedField;
        int offered = 0;
        int placeEvents(std::vector<int>& list, std::vector<int>& rejected, int count) override {
            offered = count;
            for (int i = 0; i < 10 && count > 0; ++i) {
                auto [x, y] = Events::drawTile(list, count);
                if (i % 2) rejected.insert(rejected.end(), {x, y});
                else placeMisc(x, y, world::Area::CHECKPOINT);
            }
            return count;
        }
    };
    auto events = eventSet();
    events->nTreasure = events->nFountains = events->nEnemies = events->nItems = 0;
    events->unique.clear();
    auto area = std::make_shared<Stepping>(16, 4, GRASS, events);
    area->build();
    EXPECT_EQ(area->offered, 256 * 64 - 1) << "every candidate but the start";
    EXPECT_EQ(census(*area)[area->layout().firstMisc() + world::Area::CHECKPOINT], 5);
}

} // namespace
