// The sprites that keep company with the party on an area: the will-o'-wisp guide, the
// fairy, and the darkness that only lit torches break (with and without fog).
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/BitmapData.h"
#include "kit/Keyboard.h"
#include "shell/Main.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"
#include "world/Tile.h"
#include "world/WalkFixture.h"
#include "world/quest/Darkness.h"
#include "world/quest/DarknessFog.h"
#include "world/quest/Fairy.h"
#include "world/quest/WillWisp.h"

using world::Tile;
using world::quest::Darkness;
using world::quest::DarknessFog;
using world::quest::Fairy;
using world::quest::WillWisp;
using world_test::TORCH;
using world_test::TORCH_OFF;

namespace {

std::filesystem::path shotFolder() {
    auto dir = std::filesystem::temp_directory_path() / "quorveld-openquest-shots";
    std::filesystem::create_directories(dir);
    return dir;
}

// An area whose view lays a darkness (or a darkness under fog) over everything.
template <class Overlay>
struct DarkArea : world::Area {
    DarkArea() : world::Area(2, 2, world_test::GRASS, nullptr) {}
    std::shared_ptr<kit::DisplayObject> getOverlay(world::AreaRenderer& view) override {
        return std::make_shared<Overlay>(view);
    }
};

struct Companions : world_test::WalkTest {
    std::shared_ptr<WillWisp> addWisp(int x, int y, std::vector<int> waypoints) {
        auto wisp = std::make_shared<WillWisp>(x, y, std::move(waypoints));
        view().addChild(wisp);
        return wisp;
    }
    int centre(int cell) { return cell * 32 + 16; }
};

} // namespace

// ---- The will-o'-wisp ----

TEST_F(Companions, TheWispWaitsAtAWaypointUntilTheLeaderComesWithinReach) {
    enter(world_test::makeArea(), 5, 5);
    auto wisp = addWisp(centre(9), centre(5), {20, 5, 9, 5});
    EXPECT_EQ(wisp->total, 0) << "its first target is where it stands";
    EXPECT_EQ(wisp->y, centre(5) - 2.5);
    shell.headless->step(10);
    EXPECT_EQ(wisp->waypoints.size(), 4u) << "the leader, four cells away, is too far";
    EXPECT_LT(wisp->curx - centre(5), WillWisp::SIGHT) << "out of the leader's sight it comes back into it";
    hold(kit::Keyboard::D);
    ASSERT_TRUE(stepUntil([&] { return leaderCell() == std::make_pair(7, 5); }));
    release(kit::Keyboard::D);
    ASSERT_TRUE(stepUntil([&] { return wisp->waypoints.size() == 2; }, 20)) << "two cells away it moves on";
    EXPECT_EQ(wisp->endX, centre(20));
    EXPECT_EQ(wisp->total, 88) << "eleven cells at four pixels a frame";
    int before = wisp->curx;
    shell.headless->step();
    EXPECT_EQ(wisp->curx, before + 4);
}

TEST_F(Companions, TheWispStaysAtItsLastWaypointAndHoldsStillWhileTheGameIsPaused) {
    enter(world_test::makeArea(), 5, 5);
    auto last = addWisp(centre(6), centre(5), {6, 5});
    auto gliding = addWisp(centre(5), centre(9), {5, 1});
    shell.headless->step(4);
    EXPECT_EQ(last->curx, centre(6));
    EXPECT_EQ(last->waypoints.size(), 2u) << "one pair left: it never moves on";
    int y = gliding->cury;
    EXPECT_LT(y, centre(9));
    Main::pause(nullptr);
    double bob = gliding->y;
    shell.headless->step(3);
    EXPECT_EQ(gliding->cury, y) << "no glide while paused";
    EXPECT_NE(gliding->y, bob) << "the bob goes on";
    Main::unpause(nullptr);
    shell.headless->step();
    EXPECT_LT(gliding->cury, y);
}

// Its waypoints lie farther apart than the screen reaches: it waits within sight of the
// leader on the way, goes on as the leader follows, and comes back to a leader who
// walks off.
TEST_F(Companions, TheWispWaitsWithinSightOfTheLeaderAndGoesOnAsTheLeaderFollows) {
    enter(world_test::makeArea(), 5, 5);
    auto wisp = addWisp(centre(6), centre(5), {20, 5});
    auto ahead = [&] { return wisp->curx - centre(leaderCell().first); };
    shell.headless->step(120);
    EXPECT_LT(wisp->interp, wisp->total) << "short of its waypoint";
    EXPECT_LT(ahead(), WillWisp::SIGHT);
    EXPECT_GE(ahead(), WillWisp::SIGHT - 4) << "as far ahead as the leader sees";
    hold(kit::Keyboard::D);
    ASSERT_TRUE(stepUntil([&] { return leaderCell() == std::make_pair(8, 5); }));
    release(kit::Keyboard::D);
    shell.headless->step(30);
    EXPECT_GE(ahead(), WillWisp::SIGHT - 4) << "it went on with the leader";
    EXPECT_LT(ahead(), WillWisp::SIGHT);
    hold(kit::Keyboard::A);
    ASSERT_TRUE(stepUntil([&] { return leaderCell() == std::make_pair(3, 5); }));
    release(kit::Keyboard::A);
    shell.headless->step(30);
    EXPECT_GT(ahead(), 0) << "still on the side of its waypoint";
    EXPECT_LT(ahead(), WillWisp::SIGHT) << "it came back into sight";
}

TEST(WillWispRecord, KeepsPositionAndWaypointsAndRestartsTheGlide) {
    WillWisp wisp(100, 200, {30, 4, 12, 6, 7, 2});
    wisp.interp = 3;
    kit::ByteArray out;
    wisp.write(out);
    EXPECT_EQ(out.length(), 9u + 2 * 3);
    out.setPosition(0);
    auto back = WillWisp::read(out);
    EXPECT_EQ(back->curx, 100);
    EXPECT_EQ(back->cury, 200);
    EXPECT_EQ(back->waypoints, wisp.waypoints);
    EXPECT_EQ(back->interp, 0);
    EXPECT_EQ(back->endX, 7 * 32 + 16);
    EXPECT_EQ(back->total, wisp.total) << "recomputed from the saved position";
    kit::ByteArray cut;
    cut.writeInt(1);
    cut.writeInt(2);
    cut.writeByte(4);
    cut.writeByte(1);
    cut.setPosition(0);
    EXPECT_ANY_THROW(WillWisp::read(cut)) << "a record cut short is the loader's to report";
}

// ---- The fairy ----

TEST_F(Companions, TheFairyFliesUpAndLeftOfTheLeaderTwiceAsFastWhileAWindowIsOpen) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        enter(world_test::makeArea(), 2, 2);
        auto fairy = Fairy::create(party(), 5, 7, 0);
        EXPECT_EQ(fairy->parent(), party().parent()) << "beside the party, above it";
        EXPECT_EQ(std::make_pair(fairy->curx, fairy->cury), std::make_pair(176, 240));
        if (paused) Main::pause(nullptr);
        int factor = paused ? 2 : 1;
        shell.headless->step();
        EXPECT_EQ(fairy->y, fairy->cury - 2.1875) << "the first frame bobs";
        shell.headless->step(32 / factor - 1);
        EXPECT_EQ(fairy->curx, 48);
        EXPECT_EQ(fairy->cury, 240 - 128);
        shell.headless->step(16 / factor);
        EXPECT_EQ(fairy->cury, 48);
        shell.headless->step(5);
        EXPECT_EQ(std::make_pair(fairy->curx, fairy->cury), std::make_pair(48, 48)) << "it stays by the leader";
        if (paused) Main::unpause(nullptr);
    }
}

// ---- Darkness ----

TEST_F(Companions, DarknessIsBlackExceptAroundLitTorches) {
    auto area = std::make_shared<DarkArea<Darkness>>();
    area->placeTile(3, 4, Tile::at(TORCH));
    area->placeTile(8, 4, Tile::at(TORCH_OFF));
    enter(area, 5, 5);
    auto* darkness = dynamic_cast<Darkness*>(view().overlay.get());
    ASSERT_NE(darkness, nullptr);
    EXPECT_EQ(darkness->x, -view().x) << "the view keeps the overlay on the screen's corner";
    auto alphaAtCell = [&](double ax, double ay) {
        auto p = darkness->globalToLocal(view().localToGlobal({ax, ay}));
        return darkness->image->getPixel32(int(p.x), int(p.y)) >> 24;
    };
    // The torch stands at (x 32 + 7.5, y 32 - 5) of its cell: its light centres there.
    EXPECT_LT(alphaAtCell(3 * 32 + 7.5, 4 * 32 - 5), 40u) << "a lit torch opens a hole";
    EXPECT_EQ(alphaAtCell(8 * 32 + 7.5, 4 * 32 - 5), 255u) << "an unlit one does not";
    EXPECT_EQ(alphaAtCell(9 * 32 + 16, 7 * 32 + 16), 255u) << "away from the light all is black";
    shell.headless->savePng((shotFolder() / "darkness.png").string());

    Darkness unnotified(view());
    EXPECT_TRUE(unnotified.graphics().isEmpty()) << "nothing before the first update";
}

// The whole screen is dark, down to its last row, and a torch low on it opens the same
// hole as one high up: the player sees the same ground around both.
TEST_F(Companions, ATorchLowOnTheScreenLightsAsOneHighUpDoes) {
    auto area = std::make_shared<DarkArea<Darkness>>();
    area->placeTile(2, 1, Tile::at(TORCH));
    area->placeTile(7, 6, Tile::at(TORCH));
    enter(area, 5, 3);
    auto* darkness = dynamic_cast<Darkness*>(view().overlay.get());
    ASSERT_NE(darkness, nullptr);
    // Where each torch's light centres, on the window.
    auto lightOf = [&](int x, int y) { return view().localToGlobal({x * 32 + 7.5, y * 32 - 5.0}); };
    const auto high = lightOf(2, 1), low = lightOf(7, 6);
    ASSERT_GT(darkness->globalToLocal(low).y, Main::HEIGHT * 3 / 4) << "the torch lies in the screen's last quarter";
    const auto& shown = shell.headless->render();
    auto pixel = [&](kit::Point p, int dx, int dy) { return shown.getPixel32(int(p.x) + dx, int(p.y) + dy); };
    for (auto [dx, dy] : {std::pair{0, 0}, {-24, 0}, {24, 0}, {0, -16}, {0, 16}})
        EXPECT_EQ(pixel(low, dx, dy), pixel(high, dx, dy)) << "at " << dx << ", " << dy << " from the light";
    EXPECT_NE(pixel(low, 0, 0) & 0xffffff, 0u) << "lit";
    EXPECT_EQ(shown.getPixel32(2, shown.height() - 2) & 0xffffff, 0u) << "far from the torches the bottom is black";
    shell.headless->savePng((shotFolder() / "darkness-low-torch.png").string());
}

TEST_F(Companions, UnderFogTheDarknessMeasuresFromTheFogsPosition) {
    auto area = std::make_shared<DarkArea<DarknessFog>>();
    area->placeTile(3, 3, Tile::at(TORCH));
    enter(area, 5, 5);
    auto* pair = dynamic_cast<DarknessFog*>(view().overlay.get());
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->darkness->x, 0);
    auto p = pair->darkness->globalToLocal(view().localToGlobal({3 * 32 + 7.5, 3 * 32 - 5}));
    EXPECT_LT(pair->darkness->image->getPixel32(int(p.x), int(p.y)) >> 24, 40u);
    shell.headless->savePng((shotFolder() / "darkness-fog.png").string());
}
