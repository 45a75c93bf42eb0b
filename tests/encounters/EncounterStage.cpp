// The encounter tests' game: a new game on a seeded random source, small areas to enter,
// battles ended as the battle screen ends them, and the choices read and clicked.
#include "EncounterStage.h"

#include "battle/Battle.h"
#include "battlescreen/BattleRenderer.h"
#include "fixtures/CountingEvents.h"
#include "kit/Random.h"
#include "map/MapLocation.h"
#include "ui/ChoiceDialog.h"
#include "ui/Text.h"
#include "world/Area.h"
#include "world/AreaRenderer.h"
#include "world/Followers.h"

using cutscenes_test::SceneStage;
using fixtures::CountingEvents;

namespace encounters_test {

EncounterTest::EncounterTest() : events(std::make_shared<CountingEvents>()) {}

EncounterTest::~EncounterTest() = default;

void EncounterTest::SetUp() {
    kit::Random::seed(SEED);
    Main::newGame("Kel", 0, 1, 6);
    Main::SHOW_HELP = 999;
    map::MapLocation::cur_location = -1;
}

std::shared_ptr<world::Area> EncounterTest::enterArea(int x, int y) {
    events = std::make_shared<CountingEvents>();
    auto area = std::make_shared<world::Area>(2, 2, 0, events);
    Main::instance->enterArea(area, x, y, false);
    step();
    return area;
}

world::Followers& EncounterTest::party() { return *Main::getArea().party(); }

void EncounterTest::endBattle(int result) {
    ASSERT_TRUE(Main::isBattle());
    auto& view = Main::getBattle();
    view.battle->result = result;
    view.onEnd();
}

std::string EncounterTest::glyphsOf(const ui::Text& t) {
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

std::string EncounterTest::noBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

std::shared_ptr<ui::ChoiceDialog> EncounterTest::waitForChoice(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (auto c = SceneStage::top<ui::ChoiceDialog>(); c && c->stage()) {
            step(SceneStage::SLIDE_FRAMES);
            return c;
        }
        step();
    }
    return nullptr;
}

void EncounterTest::choose(ui::ChoiceDialog& dialog, int row) { scene.clickOn(dialog.entryText(row), 5, 5); }

}  // namespace encounters_test
