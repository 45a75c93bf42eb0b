#pragma once
// A running game for the encounter scenes and trials: a controller on a headless stage
// with the real catalogues and a seeded random source, a new game (a Neutral deity "Kel", whose rival is Good) and
// the player's way through boxes and choices, plus the battle's end as the battle screen
// reports it.
#include <gtest/gtest.h>

#include <string>

#include "../cutscenes/SceneStage.h"
#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "fixtures/CountingEvents.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "map/MapPoint.h"
#include "model/Deity.h"
#include "model/Follower.h"
#include "shell/Main.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

namespace encounters_test {

struct EncounterTest : ::testing::Test {
    SceneStage scene;

    // Every run draws the same enemies, offers and questions.
    static constexpr uint64_t SEED = 20261212;

    void SetUp() override {
        kit::Random::seed(SEED);
        Main::newGame("Kel", 0, 1, 6);
        Main::SHOW_HELP = 999;
        map::MapLocation::cur_location = -1;
    }

    void step(int n = 1) { scene.step(n); }
    template <class F>
    bool stepUntil(F done, int max = 400) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }

    // The event set of the last area entered or built by the test.
    std::shared_ptr<CountingEvents> events = std::make_shared<CountingEvents>();

    // A small plain area with an event set, the party standing on (x, y).
    std::shared_ptr<world::Area> enterArea(int x, int y) {
        events = std::make_shared<CountingEvents>();
        auto area = std::make_shared<world::Area>(2, 2, 0, events);
        Main::instance->enterArea(area, x, y, false);
        step();
        return area;
    }
    world::Followers& party() { return *Main::getArea().party(); }

    // The battle on screen, ended as the battle screen ends it.
    void endBattle(int result) {
        ASSERT_TRUE(Main::isBattle());
        auto& view = Main::getBattle();
        view.battle->result = result;
        view.onEnd();
    }
    // Dismisses every box that comes (result texts, chests, talks) until none is left.
    void dismissBoxes() { scene.playThrough(); }

    // The characters of a text with its second line, blanks left out (the font keeps no blanks).
    static std::string glyphsOf(const ui::Text& t) {
        std::string s;
        for (int k = 0; k < static_cast<int>(t.glyphs().size() / 3); ++k) {
            int c = t.charAt(k);
            if (c > 32 && c < 127) s += static_cast<char>(c);
        }
        // A long entry goes on in a second line, a text of its own inside the first.
        for (int i = 0; i < t.numChildren(); ++i)
            if (auto* more = dynamic_cast<const ui::Text*>(t.getChildAt(i))) s += glyphsOf(*more);
        return s;
    }
    static std::string noBlanks(const std::string& s) {
        std::string out;
        for (char c : s)
            if (c != ' ' && c != '\n') out += c;
        return out;
    }
    // The top window when it is a choice dialog, once it has slid in.
    std::shared_ptr<ui::ChoiceDialog> waitForChoice(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            if (auto c = SceneStage::top<ui::ChoiceDialog>(); c && c->stage()) {
                step(SceneStage::SLIDE_FRAMES);
                return c;
            }
            step();
        }
        return nullptr;
    }
    void choose(ui::ChoiceDialog& dialog, int row) { scene.clickOn(dialog.entryText(row), 5, 5); }
};

}  // namespace encounters_test
