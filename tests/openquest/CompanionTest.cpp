// The sprites that keep company with the party on an area: the will-o'-wisp guide, the
// fairy, and the darkness that only lit torches break (with and without fog).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "world/quest/GuideRoute.h"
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

// A winding corridor through rock, from (3, 5) east, south, west, south and east again
// to (20, 18): the straight line from its start to its end crosses rock all the way.
std::shared_ptr<world::Area> corridor() {
    auto area = world_test::makeArea(2, 2, 0);
    for (int y = 0; y < area->getTileHeight(); ++y)
        for (int x = 0; x < area->getTileWidth(); ++x) area->setTileMask(x, y, Tile::at(world_test::ROCK).pack(0));
    auto dig = [&](int x0, int y0, int x1, int y1) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) area->setTileMask(x, y, Tile::at(world_test::GRASS).pack(0));
    };
    dig(3, 5, 10, 5);
    dig(10, 5, 10, 12);
    dig(10, 12, 4, 12);
    dig(4, 12, 4, 18);
    dig(4, 18, 20, 18);
    return area;
}
constexpr std::pair<int, int> CORRIDOR_END{20, 18};

// The cell under the wisp, on the area.
std::pair<int, int> cellUnder(const WillWisp& wisp) { return {wisp.curx / 32, wisp.cury / 32}; }

// A newcomer who taps the light whenever the party stands reaches the end of the way: the
// light rests only over cells the party can walk to, inside the screen, and a tap on it
// walks the party there.
TEST_F(Companions, TappingTheLightLeadsThePartyAlongTheWayToItsGoal) {
    enter(corridor(), 3, 5);
    auto wisp = addWisp(centre(4), centre(5), {CORRIDOR_END.first, CORRIDOR_END.second});
    const auto& stage = shell.headless->stage();
    int taps = 0;
    for (int frame = 0; frame < 24 * 60 && leaderCell() != CORRIDOR_END; ++frame) {
        shell.headless->step();
        if (!party().standing() || wisp->curx != wisp->endX || wisp->cury != wisp->endY) continue;
        ASSERT_TRUE(world::quest::GuideRoute::crossable(*area, cellUnder(*wisp).first, cellUnder(*wisp).second))
            << "the light rests at " << cellUnder(*wisp).first << "," << cellUnder(*wisp).second;
        const auto at = wisp->localToGlobal({0, 0});
        ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < stage.stageWidth() && at.y < stage.stageHeight()) << "off the screen";
        if (cellUnder(*wisp) == leaderCell()) continue;
        shell.headless->click(at.x, at.y);
        ++taps;
    }
    EXPECT_EQ(leaderCell(), CORRIDOR_END) << "after " << taps << " taps";
    EXPECT_EQ(cellUnder(*wisp), CORRIDOR_END) << "it stays at its goal";
}

// Where the leader stands decides where the light points, whatever way the party came.
TEST_F(Companions, FromTheSameCellTheLightShowsTheSameWay) {
    enter(corridor(), 3, 5);
    auto wisp = addWisp(centre(4), centre(5), {CORRIDOR_END.first, CORRIDOR_END.second});
    auto walkTo = [&](int key, std::pair<int, int> cell) {
        hold(key);
        const bool there = stepUntil([&] { return leaderCell() == cell; });
        release(key);
        shell.headless->step(40);
        return there;
    };
    ASSERT_TRUE(walkTo(kit::Keyboard::D, {10, 5}));
    ASSERT_TRUE(walkTo(kit::Keyboard::S, {10, 8}));
    const auto first = wisp->stop();
    EXPECT_EQ(first.first, 10);
    EXPECT_GT(first.second, 8) << "on down the corridor";
    ASSERT_TRUE(walkTo(kit::Keyboard::W, {10, 5}));
    ASSERT_TRUE(walkTo(kit::Keyboard::A, {5, 5}));
    EXPECT_EQ(wisp->stop().second, 5);
    EXPECT_GT(wisp->stop().first, 5) << "a leader who walked back is led on again";
    ASSERT_TRUE(walkTo(kit::Keyboard::D, {10, 5}));
    ASSERT_TRUE(walkTo(kit::Keyboard::S, {10, 8}));
    EXPECT_EQ(wisp->stop(), first);
}

TEST_F(Companions, TheLightHoldsStillWhileTheGameIsPausedAndBobsAllTheSame) {
    enter(corridor(), 3, 5);
    auto wisp = addWisp(centre(3), centre(5), {CORRIDOR_END.first, CORRIDOR_END.second});
    shell.headless->step(2);
    const int x = wisp->curx;
    EXPECT_GT(x, centre(3)) << "it set off along the corridor";
    Main::pause(nullptr);
    const double bob = wisp->y;
    shell.headless->step(3);
    EXPECT_EQ(wisp->curx, x) << "no glide while paused";
    EXPECT_NE(wisp->y, bob) << "the bob goes on";
    Main::unpause(nullptr);
    shell.headless->step();
    EXPECT_GT(wisp->curx, x);
}

TEST(WillWispRecord, KeepsPositionAndWaypoints) {
    WillWisp wisp(100, 200, {30, 4, 12, 6, 7, 2});
    kit::ByteArray out;
    wisp.write(out);
    EXPECT_EQ(out.length(), 9u + 2 * 3);
    out.setPosition(0);
    auto back = WillWisp::read(out);
    EXPECT_EQ(back->curx, 100);
    EXPECT_EQ(back->cury, 200);
    EXPECT_EQ(back->waypoints, wisp.waypoints);
    EXPECT_EQ(back->goal(), std::make_pair(30, 4)) << "the first pair is the goal's";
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
