// The later screens of the road looked at as a newcomer meets them, from games saved
// and loaded through the save screens: every text on each checked by the shared layout
// check (and written as pictures when QUORVELD_ROAD_SHOTS is set).
#include "Looks.h"
#include "Playthrough.h"
#include "help/BounceHelp.h"
#include "world/MiniMap.h"

namespace playthrough {
namespace {

constexpr int FIRST_ISLAND_STEP = 1;

class RoadLooks : public Playthrough {
protected:
    Looks looks{*play.scene.shell.headless};

    void enterArea(const std::string& point) {
        ASSERT_TRUE(play.travelTo(point));
        ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
        play.scene.shell.pastMosaic();
    }
};

TEST_F(RoadLooks, TheHintAtTheMenuAfterTheFirstBattles) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] { buildGame(FIRST_ISLAND_STEP); }));
    Main::setHelp(14);  // the battle tutorial is over
    ASSERT_NO_FATAL_FAILURE(enterArea("Grandyn Hills"));
    ASSERT_NE(Main::bounce_help, nullptr) << "the hint points at the menu";
    play.step(40);  // faded in
    EXPECT_TRUE(looks.look("area-menu-hint"));
    auto& inner = *Main::instance->inner;
    const world::MiniMap* miniMap = nullptr;
    for (int i = 0; i < inner.numChildren(); ++i)
        if (auto* m = dynamic_cast<const world::MiniMap*>(inner.getChildAt(i))) miniMap = m;
    ASSERT_NE(miniMap, nullptr);
    auto hint = Main::bounce_help->getBounds(&inner), map = miniMap->getBounds(&inner);
    EXPECT_TRUE(hint.right() <= map.x || hint.y >= map.bottom()) << "the hint runs under the mini-map";
    EXPECT_GE(hint.y, 0) << "the hint's top line shows";
}

} // namespace
} // namespace playthrough
