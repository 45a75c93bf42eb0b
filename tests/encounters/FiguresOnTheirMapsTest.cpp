// The figures of the sign-less tundra, shore, sky and tomb areas as the world map builds
// those areas: over several seeds each area holds its figure once, far to the right, next
// to a cell the party can reach from the start, and the party bumping into it opens the
// figure's encounter.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

#include "EncounterStage.h"
#include "cutscenes/Scene11.h"
#include "cutscenes/Scene8.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/Tile.h"

using namespace encounters_test;
using world::Tile;

namespace {

constexpr uint64_t SEEDS = 3;

constexpr int ANY_POINT = -1;

struct Figure {
    const char* set;
    int point;                      // the world-map point the story sends the party to
    double beyond;                  // the least share of the map's width left of the figure
    std::function<bool(EncounterTest&)> opened;
};

bool viewIs(const std::function<bool(kit::DisplayObject*)>& is) { return is(Main::instance->getView()); }

// The guardians talk over the paused area, then fight.
bool guardianFights(EncounterTest& t) {
    if (t.scene.playThrough().empty()) return false;
    return t.stepUntil([] { return Main::isBattle(); }, 20);
}

const Figure FIGURES[] = {
    {"ice3", ANY_POINT, 0.5, [](EncounterTest&) {
         return viewIs([](auto* v) { return dynamic_cast<cutscenes::Scene8*>(v) != nullptr; });
     }},
    {"beach5", ANY_POINT, 0.75, [](EncounterTest&) {
         return viewIs([](auto* v) { return dynamic_cast<cutscenes::Scene11*>(v) != nullptr; });
     }},
    {"sky2", 44, 0.75, guardianFights},
    {"tomb2", 45, 0.75, guardianFights},
};

// The world-map location whose area the set fills.
std::shared_ptr<map::MapLocation> locationOf(const std::string& set) {
    for (const auto& p : map::MapPoint::list) {
        auto place = std::dynamic_pointer_cast<map::MapLocation>(p);
        if (place && place->type == map::MapPoint::LOCATION && place->hasEvents() &&
            world::Events::sets[place->events].name == set)
            return place;
    }
    return nullptr;
}

// Cells the party reaches from the start, walking around walls and what stays in its way
// (chests, fountains and the misc objects that block); enemy groups and rewards on the
// way leave when touched.
std::vector<char> reachable(const world::Area& area) {
    auto l = area.layout();
    auto wall = [&](int32_t cell) {
        int code = Tile::unpackEvent(cell) - 1;
        if (Tile::isBlocking(cell, area, true)) return true;
        if (code >= l.firstSpecial() && code < l.firstMisc()) return true;
        return code >= l.firstMisc() && area.miscBlocking(code - l.firstMisc());
    };
    int W = area.getTileWidth();
    std::vector<char> seen(static_cast<size_t>(W) * area.getTileHeight(), 0);
    std::deque<std::pair<int, int>> open{{area.startX(), area.startY()}};
    seen[area.startX() + area.startY() * W] = 1;
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop_front();
        for (auto [dx, dy] : {std::pair{-1, 0}, {0, -1}, {1, 0}, {0, 1}}) {
            int nx = x + dx, ny = y + dy;
            if (!area.contains(nx, ny) || seen[nx + ny * W] || wall(area.getTile(nx, ny))) continue;
            seen[nx + ny * W] = 1;
            open.emplace_back(nx, ny);
        }
    }
    return seen;
}

struct FiguresOnTheirMaps : EncounterTest, ::testing::WithParamInterface<Figure> {};

} // namespace

TEST_P(FiguresOnTheirMaps, StandFarOutWithinReachAndOpenTheirEncounter) {
    const Figure& f = GetParam();
    auto place = locationOf(f.set);
    ASSERT_TRUE(place) << f.set;
    if (f.point != ANY_POINT) {
        EXPECT_EQ(map::MapPoint::list[f.point], place);
    }
    for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
        SCOPED_TRACE(std::string(f.set) + " seed " + std::to_string(seed));
        kit::Random::seed(seed);
        place->createArea(place->makeEvents());
        auto area = place->area;
        ASSERT_TRUE(area);
        int figureCode = area->layout().firstMisc() + 1;
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < area->getTileHeight(); ++y)
            for (int x = 0; x < area->getTileWidth(); ++x)
                if (Tile::unpackEvent(area->getTile(x, y)) == figureCode) found.emplace_back(x, y);
        ASSERT_EQ(found.size(), 1u) << "one figure";
        auto [fx, fy] = found[0];
        EXPECT_GT(area->distance(fx, fy), f.beyond);

        auto seen = reachable(*area);
        int W = area->getTileWidth();
        std::optional<std::pair<int, int>> front;
        for (auto [dx, dy] : {std::pair{0, 1}, {-1, 0}, {1, 0}, {0, -1}})
            if (area->contains(fx + dx, fy + dy) && seen[fx + dx + (fy + dy) * W]) front = {fx + dx, fy + dy};
        ASSERT_TRUE(front) << "the party reaches a cell beside " << fx << ", " << fy;

        Main::instance->enterArea(area, front->first, front->second, false);
        step();
        party().bump(fx, fy);
        EXPECT_TRUE(f.opened(*this));
        EXPECT_EQ(Tile::unpackEvent(area->getTile(fx, fy)), 0) << "met once, the figure leaves the map";
        Main::closeAll();
        step();
    }
}

INSTANTIATE_TEST_SUITE_P(SignlessSets, FiguresOnTheirMaps, ::testing::ValuesIn(FIGURES),
                         [](const auto& info) { return std::string(info.param.set); });
