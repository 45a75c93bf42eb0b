// Renders an area of the real tile table and core sheet with its mini-map on the
// headless stage, saves it as a PNG for a look, and checks that the map, its joined
// autotiles and the mini-map reached the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "../shell/ShellStage.h"
#include "ShotFolder.h"
#include "kit/BitmapData.h"
#include "kit/Keyboard.h"
#include "model/Follower.h"
#include "model/FollowerType.h"
#include "model/Item.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Events.h"
#include "world/Followers.h"
#include "world/MiniMap.h"
#include "world/Tile.h"

using shell_test::ShellStage;

namespace {

// Real ids of the shipped table.
constexpr int GRASS = 0, TALL_GRASS = 94, BUSH = 95, FLOWERS = 96;
constexpr int AUTOTILE_MEADOW = 1, AUTOTILE_ROAD = 2, AUTOTILE_WATER = 0;  // offsets from the section starts

int distinctColours(const kit::BitmapData& fb, int x0, int y0, int w, int h) {
    std::set<uint32_t> seen;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) seen.insert(fb.getPixel32(x, y));
    return static_cast<int>(seen.size());
}

// A new game whose team is one follower of that kind, its tutorial done, once its fade
// is over.
void newGameOfOne(ShellStage& shell, int kind) {
    Main::newGame("Orla", 0, 1, 3);
    Main::player_team = {std::make_shared<Follower>(Main::player, FollowerType::list[kind], 3)};
    Main::SHOW_HELP = 999;
    shell.headless->step(60);
}

// The pixels of one cell of the screen, row by row, the cell px pixels square.
std::vector<uint32_t> cellPixels(const kit::BitmapData& fb, int cell, int px) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) pixels.push_back(fb.getPixel32(cell * px + x, cell * px + y));
    return pixels;
}

TEST(AreaShot, AnAreaWithItsMiniMap) {
    ShellStage shell;
    shell.toTitle();
    ASSERT_GT(world::Tile::list.size(), 200u) << "the shipped tile table is loaded at the title";
    Main::newGame("Orla", 0, 1, 3);
    Main::player_team.push_back(std::make_shared<Follower>(Main::player, FollowerType::list[12], 3));
    Main::SHOW_HELP = 999;

    auto events = std::make_shared<world::Events>();
    events->nSign = 1;
    auto group = std::make_shared<world::EnemyGroup>();
    group->team = {std::make_shared<Follower>(nullptr, FollowerType::list[20], 2),
                   std::make_shared<Follower>(nullptr, FollowerType::list[21], 2)};
    events->enemy_groups.push_back(group);
    auto area = std::make_shared<world::Area>(3, 2, GRASS, events);
    auto tile = [](int id) -> const world::Tile& { return *world::Tile::list.at(id); };
    const int road = world::Tile::AUTOTILE_ST + AUTOTILE_ROAD, water = world::Tile::AUTOTILE_ANIM_ST + AUTOTILE_WATER;
    const int meadow = world::Tile::AUTOTILE_ST + AUTOTILE_MEADOW;
    for (int y = 9; y <= 12; ++y)
        for (int x = 0; x <= 5; ++x) area->setTile(x, y, tile(meadow));
    for (int x = 0; x < 48; ++x)
        for (int y = 5; y <= 6; ++y) area->setTile(x, y, tile(road));
    for (int y = 0; y < 5; ++y) area->setTile(3, y, tile(road));
    for (int y = 0; y < 32; ++y)
        for (int x = 8; x <= 9; ++x) area->setTile(x, y, tile(water));
    for (int x = 8; x <= 9; ++x)
        for (int y = 5; y <= 6; ++y) area->placeTile(x, y, tile(world::Tile::BRIDGE));
    for (auto [x, y, t] : {std::tuple{1, 2, BUSH}, {5, 1, TALL_GRASS}, {6, 3, FLOWERS}, {2, 8, BUSH},
                           {4, 3, TALL_GRASS}, {7, 8, FLOWERS}})
        area->placeTile(x, y, tile(t));
    area->placeTile(5, 3, tile(world::Tile::TORCH));
    area->placeEnemyGroup(6, 1, 0);
    area->placeMisc(1, 4, 4);
    area->placeItem(2, 10, 2);
    area->placeSign(4, 10, world::EventLayout::HEAL_FOUNTAIN);
    area->placeSign(6, 10, world::EventLayout::CHEST);

    Main::instance->enterArea(area, 4, 8, false);
    shell.headless->step(30);
    auto& stage = *shell.headless;
    const auto& fb = stage.render();
    stage.savePng((test_shots::shotFolder("world") / "area.png").string());

    // The road's autotile edges and the water give the map many colours; the mini-map
    // in the top-right corner shows the explored disc in several colours.
    EXPECT_GT(distinctColours(fb, 0, 0, 400, 448), 40);
    const auto& mini = *Main::getArea().minimap;
    EXPECT_EQ(mini.x, world::MiniMap::SCREEN_X);
    EXPECT_GT(distinctColours(fb, 2 * 257 + 2, 2 * 3 + 2, 116, 116), 4);
    EXPECT_NE(fb.getPixel32(2 * 257 + 60, 2 * 3 + 60) & 0xFFFFFF, 0u) << "the explored middle is not black";
}

// The top of a tall thing (a crown, a roof, the head of a statue) is drawn over the
// party, so a member standing in its cell is behind it; the top must let the member show
// through rather than hide it whole, clearly enough that the leader is made out. Compared in
// the top's cell on the screen: the pixels the member changes on bare grass, how many of
// them still change under the top, and how many look more like the member than the top.
TEST(AreaShot, ThePartyShowsThroughTheTopOfEveryTallThing) {
    ShellStage shell;
    shell.toTitle();
    ASSERT_GT(world::Tile::list.size(), 200u);
    newGameOfOne(shell, 12);
    constexpr int CELL = 3, AWAY = 1, SCALE = 2, PX = 32 * SCALE;  // the view stays at the corner
    auto shot = [&](const world::Tile* top, int x, int y) {
        auto area = std::make_shared<world::Area>(2, 2, GRASS, std::make_shared<world::Events>());
        if (top) area->placeTile(CELL, CELL, *top);
        Main::instance->enterArea(area, x, y, false);
        shell.headless->step(3);
        return cellPixels(shell.headless->render(), CELL, PX);
    };
    auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const std::vector<bool>* only) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] && (!only || (*only)[i]);
        return n;
    };
    // The figure's pixels that, behind the top, look more like the member than like the top.
    auto nearerTheMember = [](const std::vector<uint32_t>& behind, const std::vector<uint32_t>& member,
                              const std::vector<uint32_t>& alone, const std::vector<bool>& only) {
        auto distance = [](uint32_t a, uint32_t b) {
            int d = 0;
            for (int shift : {0, 8, 16}) d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
            return d;
        };
        int n = 0;
        for (size_t i = 0; i < behind.size(); ++i)
            n += only[i] && distance(behind[i], member[i]) < distance(behind[i], alone[i]);
        return n;
    };
    auto bare = shot(nullptr, AWAY, AWAY), member = shot(nullptr, CELL, CELL);
    std::vector<bool> figure(bare.size());
    for (size_t i = 0; i < bare.size(); ++i) figure[i] = bare[i] != member[i];
    int figurePixels = differing(bare, member, nullptr);
    ASSERT_GT(figurePixels, PX * PX / 8) << "the member stands in the cell";
    const std::set<int> shapes{world::Tile::VERT, world::Tile::HORIZ, world::Tile::SQUARE, world::Tile::HRECT,
                               world::Tile::VRECT, world::Tile::BIG_SQUARE};
    int tops = 0;
    for (int id = world::Tile::UPPER_ST; id < world::Tile::AUTOTILE_ST; ++id) {
        const world::Tile* t = world::Tile::list.at(id).get();
        if (t->layer != 2 || !shapes.count(t->placement)) continue;
        ++tops;
        auto behind = shot(t, CELL, CELL), alone = shot(t, AWAY, AWAY);
        EXPECT_GE(3 * differing(behind, alone, &figure), figurePixels) << "tile " << id << ": a third shows at least";
        EXPECT_GE(3 * nearerTheMember(behind, member, alone, figure), 2 * figurePixels)
            << "tile " << id << ": the member is made out behind it, not only a shade in it";
    }
    EXPECT_GE(tops, 10) << "trees, pillars, statues, spires, the great tomb...";
}

// The see-through copy of the leader (the one laid over the tops of tall things) goes
// where the leader goes: a step leaves nothing of the leader in the cell it left.
TEST(AreaShot, AStepLeavesNothingOfTheLeaderBehind) {
    ShellStage shell;
    shell.toTitle();
    newGameOfOne(shell, 12);
    constexpr int START = 2, AWAY = 1, PX = 64;  // a cell at twice its size; the view stays at the corner
    auto area = std::make_shared<world::Area>(2, 2, GRASS, std::make_shared<world::Events>());
    Main::instance->enterArea(area, AWAY, AWAY, false);
    shell.headless->step(3);
    const auto bare = cellPixels(shell.headless->render(), START, PX);
    Main::instance->enterArea(area, START, START, false);
    shell.headless->step(3);
    ASSERT_NE(cellPixels(shell.headless->render(), START, PX), bare) << "the leader stands in the cell";
    shell.headless->typeKey(kit::Keyboard::RIGHT);
    shell.headless->step(2 * world::Followers::FRAMES_PER_CELL);
    EXPECT_EQ(cellPixels(shell.headless->render(), START, PX), bare) << "the cell left behind is bare grass again";
}

// A member of the party does not pass for an enemy of its kind standing on the map: the
// enemy's figure, mirrored as the party's are, leaves some of the member's pixels apart
// (the mark it stands on).
TEST(AreaShot, APartyMemberDoesNotPassForAnEnemyOfItsKind) {
    ShellStage shell;
    shell.toTitle();
    constexpr int KIND = 12;
    newGameOfOne(shell, KIND);
    constexpr int CELL = 3, AWAY = 1, PX = 64;  // a cell at twice its size; the view stays at the corner
    auto shot = [&](bool enemy, int x, int y) {
        auto events = std::make_shared<world::Events>();
        auto group = std::make_shared<world::EnemyGroup>();
        group->team = {std::make_shared<Follower>(nullptr, FollowerType::list[KIND], 3)};
        events->enemy_groups.push_back(group);
        auto area = std::make_shared<world::Area>(2, 2, GRASS, events);
        if (enemy) area->placeEnemyGroup(CELL, CELL, 0);
        Main::instance->enterArea(area, x, y, false);
        shell.headless->step(3);
        return cellPixels(shell.headless->render(), CELL, PX);
    };
    const auto bare = shot(false, AWAY, AWAY), member = shot(false, CELL, CELL), enemy = shot(true, AWAY, AWAY);
    auto shows = [&](const std::vector<uint32_t>& cell, int px, int py) {
        if (px < 0 || px >= PX) return false;
        const size_t at = static_cast<size_t>(py * PX + px);
        return cell[at] != bare[at];
    };
    // The member's pixels where the enemy, mirrored (and let slide a logical pixel either
    // way, as a mirrored picture may), shows nothing.
    int memberPixels = 0, apart = PX * PX;
    for (int shift = -2; shift <= 2; ++shift) {
        int n = 0;
        memberPixels = 0;
        for (int py = 0; py < PX; ++py)
            for (int px = 0; px < PX; ++px) {
                if (!shows(member, px, py)) continue;
                ++memberPixels;
                if (!shows(enemy, PX - 1 - px + shift, py)) ++n;
            }
        apart = std::min(apart, n);
    }
    ASSERT_GT(memberPixels, PX * PX / 8) << "the member stands in the cell";
    EXPECT_GE(apart, 2 * PX) << "pixels of the member where the mirrored enemy shows none";
}

} // namespace

namespace {

// The party's mark lies on the ground under a member: where the member's figure stands,
// the screen shows the figure as it is alone, and the mark only around its feet. The
// figure alone is the leader's see-through copy laid over the tops, made opaque.
TEST(AreaShot, APartyMemberStandsOnItsMarkNotUnderIt) {
    ShellStage shell;
    shell.toTitle();
    newGameOfOne(shell, 12);
    constexpr int CELL = 3, PX = 64;
    auto area = std::make_shared<world::Area>(2, 2, GRASS, std::make_shared<world::Events>());
    Main::instance->enterArea(area, CELL, CELL, false);
    shell.headless->step(3);
    auto& view = Main::getArea();
    world::Followers* party = view.party();
    ASSERT_TRUE(party);
    ASSERT_GT(view.tiles->numChildren(), 0);
    kit::DisplayObject* copy = view.tiles->getChildAt(view.tiles->numChildren() - 1);  // laid last, over all
    ASSERT_NE(copy, static_cast<kit::DisplayObject*>(party));
    auto shot = [&](bool member, bool figureAlone) {
        party->visible = member;
        copy->visible = figureAlone;
        copy->alpha = 1;
        return cellPixels(shell.headless->render(), CELL, PX);
    };
    const auto bare = shot(false, false), alone = shot(false, true), marked = shot(true, false);
    int figure = 0, kept = 0, markAround = 0;
    for (size_t i = 0; i < bare.size(); ++i) {
        if (alone[i] != bare[i]) {
            ++figure;
            kept += marked[i] == alone[i];
        } else {
            markAround += marked[i] != bare[i];
        }
    }
    ASSERT_GT(figure, PX * PX / 8) << "the member stands in the cell";
    EXPECT_GE(markAround, PX) << "the mark shows around the member's feet";
    EXPECT_GE(kept * 100, figure * 98) << "the member's figure is whole over its mark";
}

} // namespace
