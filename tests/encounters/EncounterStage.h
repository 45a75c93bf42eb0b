#pragma once
// A running game for the encounter scenes and trials: a controller on a headless stage
// with the real catalogues and a seeded random source, a new game (a Neutral deity "Kel", whose rival is Good) and
// the player's way through boxes and choices, plus the battle's end as the battle screen
// reports it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../cutscenes/SceneStage.h"

namespace fixtures {
struct CountingEvents;
}
namespace ui {
class ChoiceDialog;
class Text;
}  // namespace ui
namespace world {
class Area;
class Followers;
}  // namespace world

namespace encounters_test {

struct EncounterTest : ::testing::Test {
    cutscenes_test::SceneStage scene;

    // Every run draws the same enemies, offers and questions.
    static constexpr uint64_t SEED = 20261212;

    EncounterTest();
    ~EncounterTest() override;
    void SetUp() override;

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
    std::shared_ptr<fixtures::CountingEvents> events;

    // A small plain area with an event set, the party standing on (x, y).
    std::shared_ptr<world::Area> enterArea(int x, int y);
    world::Followers& party();

    // The battle on screen, ended as the battle screen ends it.
    void endBattle(int result);
    // Dismisses every box that comes (result texts, chests, talks) until none is left.
    void dismissBoxes() { scene.playThrough(); }

    // The characters of a text with its second line, blanks left out (the font keeps no blanks).
    static std::string glyphsOf(const ui::Text& t);
    static std::string noBlanks(const std::string& s);
    // The top window when it is a choice dialog, once it has slid in.
    std::shared_ptr<ui::ChoiceDialog> waitForChoice(int frames = 60);
    void choose(ui::ChoiceDialog& dialog, int row);
};

}  // namespace encounters_test
