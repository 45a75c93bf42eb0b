// The overlays each location lays over or under the followers, the snowfall that
// every ice battle shares, and the overlays' stop when their battle leaves the stage.
#include <gtest/gtest.h>

#include <functional>

#include "BattleScreenFixture.h"
#include "effects/Lights.h"
#include "effects/Snow.h"
#include "effects/Torches.h"
#include "effects/Waves.h"
#include "map/MapRenderer.h"

namespace battlescreen_test {
namespace {

// Helpers look only at the screen's direct children, and a child's index is also its drawing
// order, so comparing two indices tells which one covers the other.
struct OverlayTest : BattleScreenTest {
    // The index of the screen's first child of type T, or -1.
    template <class T>
    int indexOf() {
        // The cast also matches types derived from T, and the lowest such index wins.
        for (int i = 0; i < screen().numChildren(); ++i)
            if (dynamic_cast<T*>(screen().getChildAt(i))) return i;
        return -1;
    }
    int teamsAt() { return screen().getChildIndex(screen().team1.get()); }
    void fight(int location) { start({mine(KIND, 5)}, {theirs(WEAK, 2)}, location); }
};

TEST_F(OverlayTest, EachLocationLaysItsOverlayOverOrUnderTheFollowers) {
    using B = BattleRenderer;
    struct Case {
        int location;
        std::function<int(OverlayTest&)> find;
        bool under;
        // Compared with the light's p; the rows that look for another type carry 0, which is not
        // read.
        double depth;  // of a pulsing light
    };
    const Case cases[] = {
        {B::CAVE, &OverlayTest::indexOf<Lights>, false, 0.25},  {B::WOODS, &OverlayTest::indexOf<Lights>, false, 0.35},
        {B::VOLCANO, &OverlayTest::indexOf<Lights>, true, 0.45}, {B::SKY, &OverlayTest::indexOf<Lights>, false, 0.35},
        {B::DUNGEON, &OverlayTest::indexOf<Torches>, true, 0},   {B::BEACH, &OverlayTest::indexOf<Waves>, true, 0},
        {B::ICE, &OverlayTest::indexOf<Snow>, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        fight(c.location);
        const int at = c.find(*this);
        // Stops here on -1, which would otherwise count as under the teams and then be passed to
        // getChildAt.
        ASSERT_GE(at, 0);
        // A lower index is drawn earlier: an overlay at 0 with team1 at 1 gives true, under the
        // followers.
        EXPECT_EQ(at < teamsAt(), c.under);
        if (auto* light = dynamic_cast<Lights*>(screen().getChildAt(at))) {
            EXPECT_EQ(light->p, c.depth);
        }
    }
    fight(B::FIELD);
    // Counting the children also rules out an overlay of a type the table does not name.
    EXPECT_EQ(screen().numChildren(), 2) << "the field has only its two sides";
}

TEST_F(OverlayTest, TheSkyLightShinesAboveItsFog) {
    fight(BattleRenderer::SKY);
    EXPECT_EQ(indexOf<Lights>(), screen().numChildren() - 1);
}

TEST_F(OverlayTest, IceBattlesShareOneSnowfallMovedBackToTheCorner) {
    fight(BattleRenderer::ICE);
    auto first = BattleRenderer::snow;
    ASSERT_NE(first, nullptr);
    // Moved off the corner so that the 0 expected at the end can only come from the second
    // battle's start.
    first->x = 40;
    Main::instance->setView(std::make_shared<map::MapRenderer>(), false);
    fight(BattleRenderer::ICE);
    EXPECT_EQ(BattleRenderer::snow, first);
    EXPECT_EQ(first->parent(), &screen());
    EXPECT_EQ(first->x, 0);
}

TEST_F(OverlayTest, OverlaysStopWhenTheirBattleLeavesTheStage) {
    fight(BattleRenderer::CAVE);
    shell.headless->step(3);
    // Held by shared pointer, so the light can still be examined once its screen has been
    // replaced.
    auto light = std::static_pointer_cast<Lights>(screen().childPtrAt(indexOf<Lights>()));
    EXPECT_TRUE(light->hasEventListener(kit::Event::ENTER_FRAME));
    Main::instance->setView(std::make_shared<map::MapRenderer>(), false);
    // Read after the change of view, so that only the five frames that follow could alter it.
    const double phase = light->ct;
    shell.headless->step(5);
    EXPECT_FALSE(light->hasEventListener(kit::Event::ENTER_FRAME));
    EXPECT_EQ(light->ct, phase);
}

} // namespace
} // namespace battlescreen_test
