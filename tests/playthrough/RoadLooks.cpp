// Playing the road's scenes out and looking at them, compiled once for both files that do.
#include "RoadLooks.h"

#include <iomanip>
#include <sstream>

using cutscenes_test::SceneStage;

namespace playthrough {

void RoadLooks::SetUp() {
    Playthrough::SetUp();
    kit::SoundMixer::setClock([] { return Main::ct / static_cast<double>(FRAME_RATE); });
}

::testing::AssertionResult RoadLooks::look(const std::string& name) {
    // A copy, so the enemy's exemption lasts for this look only and byDesign stays as declared.
    auto options = byDesign;
    // The magic trial's enemies slide in from the right and out to the left.
    if (auto* trial = dynamic_cast<cutscenes::MagicBattle*>(Main::instance->getView()))
        options.scrolling.push_back({trial->enemy.get(), false});
    return looks.look(name, options);
}

void RoadLooks::enterArea(const std::string& point) {
    ASSERT_TRUE(play.travelTo(point));
    ASSERT_TRUE(play.await("the area", [] { return Main::isArea(); }));
    play.scene.shell.pastMosaic();
}

// The counter runs on across scenes within a test, so names do not repeat: a scene "intro" looked
// at first gives "intro-000", and the next picture of any scene ends in 001.
std::string RoadLooks::shot(const std::string& scene) {
    std::ostringstream s;
    s << scene << "-" << std::setw(3) << std::setfill('0') << shots++;
    return s.str();
}

void RoadLooks::readPage(const std::string& scene) {
    // Held weakly, so a press that closes the box is noticed. A box must be on top when this is
    // called, as its text is read at once.
    std::weak_ptr<ui::DialogBox> box = SceneStage::topBox();
    const std::string text = box.lock()->getText();
    pages.push_back(text);
    for (int i = 0; i < 600 && box.lock() && box.lock()->typing(); ++i) play.step();
    EXPECT_TRUE(look(shot(scene))) << "the page \"" << text << "\"";
    // A press may close the box or turn it to its next page, so both the box and its text are
    // compared; pressing stops as soon as either differs, leaving the next page for the next call.
    auto samePage = [&] {
        auto b = box.lock();
        return b && b == SceneStage::topBox() && b->getText() == text;
    };
    for (int tries = 0; tries < 4 && samePage(); ++tries) play.scene.press();
}


::testing::AssertionResult RoadLooks::playScene(const std::string& scene, const std::vector<std::string>& answers,
                                                bool (*back)()) {
    std::shared_ptr<Battle> seen;
    // Counts passes of the loop, each of which may step many frames.
    for (int frames = 0; frames < MAX_FRAMES; ++frames) {
        if (back() && Driver::nothingOpen() && !Driver::mosaicRunning()) {
            // The way back must still hold after a quiet spell, since a scene may open its next
            // window a moment later.
            play.step(Driver::QUIET_FRAMES);
            if (back() && Driver::nothingOpen()) return ::testing::AssertionSuccess();
            continue;
        }
        // Compared by battle, so each one is looked at once, and a battle that follows directly
        // gets its own look.
        if (Main::isBattle() && Driver::battle().battle != seen) {
            seen = Driver::battle().battle;
            play.scene.shell.pastMosaic();
            play.step(BATTLE_SET_OUT);
            EXPECT_TRUE(look(shot(scene)));
        }
        auto* top = Main::peekLast();
        // Nothing to answer: one frame passes, which also lets a battle fight itself on.
        if (!top || !top->stage()) {
            play.step();
            continue;
        }
        // Lets a window finish sliding in before it is looked at or clicked.
        play.step(Driver::SLIDE_FRAMES);
        if (SceneStage::topBox()) {
            readPage(scene);
        } else if (auto choice = Driver::topWindow<ui::ChoiceDialog>()) {
            EXPECT_TRUE(look(shot(scene)));
            int pick = 0;
            // Walked backwards so that the earliest answer is written last and wins: with answers
            // "Fight", "Leave" and rows "Leave", "Fight", pick becomes 0, then 1. With no match
            // the first row stays picked.
            for (auto it = answers.rbegin(); it != answers.rend(); ++it)
                for (int i = 0; i < choice->entryCount(); ++i)
                    if (Driver::shown(choice->entryText(i)) == Driver::noBlanks(*it)) pick = i;
            // A row that is no choice (a quiz's question) takes no click: the next one.
            for (; pick < choice->entryCount() && Driver::topWindow<ui::ChoiceDialog>() == choice &&
                   !choice->isClosing();
                 ++pick) {
                play.clickOn(choice->entryText(pick), 5, 5);
                play.step(Driver::SLIDE_FRAMES);
            }
        } else {
            EXPECT_TRUE(look(shot(scene)));
            play.escape();
            play.step(Driver::SLIDE_FRAMES);
        }
    }
    return ::testing::AssertionFailure() << scene << " never led back; " << Driver::whereAmI();
}

::testing::AssertionResult RoadLooks::confront(const std::string& point, const std::string& scene,
                                               const std::vector<std::string>& answers) {
    if (auto r = play.travelTo(point); !r) return r;
    return playScene(scene, answers);
}

} // namespace playthrough
