// The two trials of the Mainland's goddesses, from a game saved and loaded through the
// save screens: Ell's story scene with her magic trial, played by dragging spell types
// onto the enemies, and Vysara's with her quiz about the places discovered, answered
// to its end.
#include "Playthrough.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene6.h"
#include "cutscenes/Scene7.h"
#include "cutscenes/SpellTypes.h"

namespace playthrough {
namespace {

constexpr int MAINLAND_STEP = 7;  // Keirwood Dell and Ansitan Gate are on the map

class Trials : public Playthrough {
protected:
    void SetUp() override {
        Playthrough::SetUp();
        startFromSave([] { buildGame(MAINLAND_STEP); });
    }
    // Visits the meeting point and reads the goddess's greeting up to her offer.
    void meet(const std::string& point) {
        ASSERT_TRUE(play.travelTo(point));
        ASSERT_TRUE(play.await("the story scene", [] { return !Main::isMap(); }));
        play.scene.shell.pastMosaic();
        play.readBoxes();
    }
};

TEST_F(Trials, EllsMagicTrialIsPassedWithTheBestTypes) {
    using cutscenes::MagicBattle;
    meet("Keirwood Dell");
    ASSERT_TRUE(play.choose("Accept Trial"));
    play.readBoxes();
    auto* trial = play.awaitView<MagicBattle>("the magic trial");
    ASSERT_NE(trial, nullptr);
    ASSERT_TRUE(play.settle("the trial with its rules read", [] { return true; }));

    // Each enemy in turn gets the offered type that hits it hardest.
    int cast = 0;
    for (; cast < 20; ++cast) {
        bool ready = play.await("the next enemy", [&] {
            auto* t = dynamic_cast<MagicBattle*>(Main::instance->getView());
            return !t || (t->spells->numChildren() > 0 && t->enemy->numChildren() > 0 &&
                          t->enemy->getChildAt(0)->x == MagicBattle::REST_X);
        }, 600);
        trial = dynamic_cast<MagicBattle*>(Main::instance->getView());
        if (!ready || !trial) break;
        ASSERT_TRUE(play.castBestType(*trial)) << "the panel offers types";
    }
    EXPECT_EQ(cast, MagicBattle::COUNT) << "six enemies";

    // Ell owns the result and offers the duel (after a gift for a perfect score).
    ASSERT_TRUE(play.awaitView<cutscenes::Scene6>("Ell's verdict"));
    for (int i = 0; i < 4 && !Driver::topWindow<ui::ChoiceDialog>(); ++i) {
        play.readBoxes();
        play.step(Driver::SLIDE_FRAMES);
    }
    EXPECT_EQ(cutscenes::Scene6::state, cutscenes::Scene6::PASSED);
    ASSERT_TRUE(play.choose("Leave"));
    play.readBoxes();
    ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
    play.scene.shell.pastMosaic();
    EXPECT_EQ(map::MapPoint::getFlag(cutscenes::Scene6::FLAG), cutscenes::Scene6::PASSED) << "kept by the story";
}

TEST_F(Trials, VysarasQuizIsAnsweredToItsEnd) {
    meet("Ansitan Gate");
    ASSERT_TRUE(play.choose("Accept Trial"));
    play.readBoxes();
    // Six questions, each answered with its first row, then Vysara's verdict.
    int questions = 0;
    for (; questions < 10; ++questions) {
        auto q = play.awaitWindow<ui::ChoiceDialog>("a question", 60);
        if (!q || Driver::shown(q->entryText(0)).rfind("ExtraCredit", 0) == 0) break;
        if (Driver::shown(q->entryText(0)) == "RepeatTrial" || Driver::shown(q->entryText(0)) == "Fight") break;
        play.clickOn(q->entryText(1), 5, 5);
        play.readBoxes();
    }
    EXPECT_EQ(questions, 6);
    // The extra credit, when earned, is answered too; then Vysara's offer is left for later.
    if (auto q = Driver::topWindow<ui::ChoiceDialog>(); q && Driver::shown(q->entryText(0)).rfind("ExtraCredit", 0) == 0) {
        play.clickOn(q->entryText(1), 5, 5);
        play.readBoxes();
    }
    EXPECT_NE(cutscenes::Scene7::state, cutscenes::Scene7::NOT_MET) << "the trial's result is kept";
    ASSERT_TRUE(play.choose("Leave"));
    play.readBoxes();
    ASSERT_TRUE(play.await("the world map", [] { return Main::isMap(); }));
}

} // namespace
} // namespace playthrough
