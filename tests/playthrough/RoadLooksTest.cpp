// The later screens of the road looked at as a newcomer meets them, from games saved
// and loaded through the save screens: every page of every story scene, its choices and
// its battles, checked by the shared layout check (and written as pictures when
// QUORVELD_ROAD_SHOTS is set).
#include <iomanip>
#include <sstream>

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
    int shots = 0;

    void enterArea(const std::string& point) {
        ASSERT_TRUE(play.travelTo(point));
        ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
        play.scene.shell.pastMosaic();
    }

    // The name of the next picture of a scene.
    std::string shot(const std::string& scene) {
        std::ostringstream s;
        s << scene << "-" << std::setw(3) << std::setfill('0') << shots++;
        return s.str();
    }

    // One page of a dialogue box, typed to its end, looked at, then dismissed.
    void readPage(const std::string& scene) {
        std::weak_ptr<ui::DialogBox> box = SceneStage::topBox();
        const std::string text = box.lock()->getText();
        for (int i = 0; i < 600 && box.lock() && box.lock()->typing(); ++i) play.step();
        EXPECT_TRUE(looks.look(shot(scene))) << "the page \"" << text << "\"";
        auto samePage = [&] {
            auto b = box.lock();
            return b && b == SceneStage::topBox() && b->getText() == text;
        };
        for (int tries = 0; tries < 4 && samePage(); ++tries) play.scene.press();
    }

    // Plays a story scene out as a player does, looking at everything it shows: each
    // page is read, each choice answered with the first of `answers` it offers (else its
    // first entry), other windows looked at and closed, each battle looked at once it is
    // set out and fought by the team's own rules, until the world map is back with
    // nothing open.
    ::testing::AssertionResult playScene(const std::string& scene, const std::vector<std::string>& answers = {}) {
        std::shared_ptr<Battle> seen;
        for (int frames = 0; frames < MAX_FRAMES; ++frames) {
            if (Main::isMap() && Driver::nothingOpen() && !Driver::mosaicRunning()) {
                play.step(Driver::QUIET_FRAMES);
                if (Main::isMap() && Driver::nothingOpen()) return ::testing::AssertionSuccess();
                continue;
            }
            if (Main::isBattle() && Driver::battle().battle != seen) {
                seen = Driver::battle().battle;
                play.scene.shell.pastMosaic();
                play.step(BATTLE_SET_OUT);
                EXPECT_TRUE(looks.look(shot(scene)));
            }
            auto* top = Main::peekLast();
            if (!top || !top->stage()) {
                play.step();
                continue;
            }
            play.step(Driver::SLIDE_FRAMES);
            if (SceneStage::topBox()) {
                readPage(scene);
            } else if (auto choice = Driver::topWindow<ui::ChoiceDialog>()) {
                EXPECT_TRUE(looks.look(shot(scene)));
                int pick = 0;
                for (auto it = answers.rbegin(); it != answers.rend(); ++it)
                    for (int i = 0; i < choice->entryCount(); ++i)
                        if (Driver::shown(choice->entryText(i)) == Driver::noBlanks(*it)) pick = i;
                play.clickOn(choice->entryText(pick), 5, 5);
                play.step(Driver::SLIDE_FRAMES);
            } else {
                EXPECT_TRUE(looks.look(shot(scene)));
                play.escape();
                play.step(Driver::SLIDE_FRAMES);
            }
        }
        return ::testing::AssertionFailure() << scene << " never led back to the world map; " << Driver::whereAmI();
    }
    static constexpr int MAX_FRAMES = 60000, BATTLE_SET_OUT = 30;

    // Travels to a confrontation's point and plays its scene out.
    ::testing::AssertionResult confront(const std::string& point, const std::string& scene,
                                        const std::vector<std::string>& answers = {}) {
        if (auto r = play.travelTo(point); !r) return r;
        return playScene(scene, answers);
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

TEST_F(RoadLooks, AmberIsle) {
    ASSERT_NO_FATAL_FAILURE(startFromSave([] {
        buildGame(0);
        Main::player_team.resize(4);
    }));
    EXPECT_TRUE(confront("Amber Isle", "amber-isle"));
    EXPECT_EQ(map::MapPoint::getPart(), 1);
}

} // namespace
} // namespace playthrough
