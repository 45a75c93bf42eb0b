// Ell's scene at Keirwood: the magic trial's results, the Arcanum, the duel, and every
// way of leaving.
#include "StoryFixture.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/Scene6.h"

using cutscenes::Scene6;
using offer_menu::FIRST;
using offer_menu::LEAVE;
using confrontation_end::autosaved;
using confrontation_end::forgetAutosave;
using confrontation_end::opponent;
using confrontation_end::win;
using cutscenes_test::SceneStage;

namespace {

constexpr int ELL_FLAG = 2;
// Index into the item list; a full score in the trial earns one.
constexpr int ARCANUM = 15;
constexpr int GIVE_UP = 1;  // the trial's menu: "Options", "Give Up"

// The tests reach the trial either through the whole first visit or by handing a score straight to
// Scene6::endTrial(), which skips playing it.
struct KeirwoodTest : StoryFixture {
    // The first visit as far as the trial: the talk, "Accept Trial", the two lines and
    // the rules, which it answers.
    std::vector<SceneStage::Page> toTheTrial() {
        show<Scene6>();
        EXPECT_EQ(SceneStage::speakers(scene.playThrough()), (Speakers{"Ell", "Kel", "Ell", "Kel", "Ell"}));
        // EXPECT and not ASSERT, because a fatal assertion compiles only in a function that
        // returns void, and this one returns pages.
        EXPECT_TRUE(scene.pick(FIRST));
        auto pages = scene.playThrough();
        scene.shell.pastMosaic();  // the trial's screen, with the rules over it
        auto rules = scene.playThrough();
        // The rules go last and have no speaker, hence the empty name below; callers rely on
        // pages.back() being the rules.
        pages.insert(pages.end(), rules.begin(), rules.end());
        EXPECT_EQ(SceneStage::speakers(pages), (Speakers{"Kel", "Ell", ""}));
        return pages;
    }
};

}  // namespace

TEST_F(KeirwoodTest, TheTrialStartsWithItsRulesAndAPassOpensTheDuel) {
    auto pages = toTheTrial();
    EXPECT_NE(dynamic_cast<cutscenes::MagicBattle*>(Main::instance->getView()), nullptr) << "the trial is on";
    EXPECT_NE(pages.back().text.find("double damage"), std::string::npos) << "the rules, whole, in one box";

    Scene6::endTrial(3, 6);  // exactly half passes
    // Read before any box is played, so a flag set only after Ell's answer would fail here.
    EXPECT_EQ(flag(ELL_FLAG), Scene6::PASSED) << "set as soon as the result comes";
    auto* after = dynamic_cast<Scene6*>(Main::instance->getView());
    ASSERT_NE(after, nullptr);
    // The result is told by a new Scene6 that skips the greeting and goes straight to the answer.
    EXPECT_FALSE(after->isIntro());
    scene.shell.pastMosaic();
    auto deal = scene.playThrough();
    ASSERT_EQ(deal.size(), 1u);
    EXPECT_EQ(deal[0].text, firstPage(Scene6::dialog[10]));
    // Passing is not enough for the Arcanum; the cases in the next test show that a full score is.
    EXPECT_EQ(held(ARCANUM), 0);

    forgetAutosave();  // the trial's result may have saved
    ASSERT_TRUE(scene.pick(FIRST));
    scene.playThrough();
    // Fatal, because win() needs a running battle to finish.
    ASSERT_EQ(opponent(), "Ell");
    EXPECT_TRUE(autosaved());
    win(scene);
    auto farewell = scene.playThrough();
    ASSERT_EQ(farewell.size(), 1u);
    EXPECT_EQ(farewell[0].text, firstPage(Scene6::dialog[19]));
    // BEATEN replaces PASSED only after the duel is won.
    EXPECT_EQ(flag(ELL_FLAG), Scene6::BEATEN);
    EXPECT_TRUE(Main::isMap());
}

TEST_F(KeirwoodTest, ScoresAreJudgedAgainstHalfOfEllsAsRealNumbers) {
    struct Case {
        int score, ell;
        int state;
        std::string first;  // the start of Ell's answer
        int arcana;
    };
    // Half of 7 is 3.5, so 3 fails and 4 passes; whole-number division would make the half 3 and
    // let 3 through. A full 6 of 6 gets its own line and the Arcanum. The failures also cover the
    // singular "1 point", and zero and minus scores, which drop the "Only".
    const Case cases[] = {
        {3, 7, Scene6::FAILED, "Only 3 points? ", 0},   {4, 7, Scene6::PASSED, firstPage(Scene6::dialog[10]), 0},
        {2, 6, Scene6::FAILED, "Only 2 points? ", 0},   {6, 6, Scene6::PASSED, firstPage(Scene6::dialog[9]), 1},
        {1, 6, Scene6::FAILED, "Only 1 point? ", 0},    {0, 6, Scene6::FAILED, "0 points? ", 0},
        {-2, 6, Scene6::FAILED, "-2 points? ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.score << " of " << c.ell);
        // With a single entry the list ends well before index 15, so giving the Arcanum has to
        // lengthen it.
        Main::item_list.assign(1, 0);
        // The state left by the previous case must not colour this one.
        setFlag(ELL_FLAG, Scene6::NOT_MET);
        Scene6::endTrial(c.score, c.ell);
        scene.shell.pastMosaic();
        auto answer = scene.playThrough();
        ASSERT_FALSE(answer.empty());
        // Only the start is compared, since the failing answers go on after the score.
        EXPECT_EQ(answer[0].text.substr(0, c.first.size()), c.first);
        EXPECT_EQ(flag(ELL_FLAG), c.state);
        EXPECT_EQ(held(ARCANUM), c.arcana);
        EXPECT_NE(SceneStage::top<ui::ChoiceDialog>(), nullptr) << "a retry or the duel is offered";
    }
}

TEST_F(KeirwoodTest, GivingUpEndsTheVisitWithoutARetry) {
    toTheTrial();
    scene.shell.pastMosaic();
    // Escape opens the trial's own menu instead of leaving the trial.
    scene.key(SceneStage::ESCAPE);
    ASSERT_TRUE(scene.pick(GIVE_UP)) << "the trial's menu offers to give up";
    auto scorn = scene.playThrough();
    ASSERT_EQ(scorn.size(), 1u);
    EXPECT_EQ(scorn[0].text, firstPage(Scene6::dialog[13])) << "no score text";
    EXPECT_EQ(flag(ELL_FLAG), Scene6::FAILED);
    // Being on the map straight after the one box shows that no retry was offered, unlike a trial
    // failed by score.
    EXPECT_TRUE(Main::isMap());
}

TEST_F(KeirwoodTest, OnlyTheFirstLeaveIsRemembered) {
    struct Case {
        int from;
        int choice;
        int row;  // the visit's opening line
        int reply;
    };
    // Closing the menu and picking its leave entry must count as the same choice, so the cases use
    // both. Only NOT_MET changes, to PUT_OFF; a FAILED or PASSED state must survive, or leaving
    // would wipe out the trial's result.
    const Case cases[] = {{Scene6::NOT_MET, SceneStage::CLOSE, 0, 6},
                          {Scene6::PUT_OFF, LEAVE, 14, 6},
                          {Scene6::FAILED, LEAVE, 17, 16},
                          {Scene6::PASSED, SceneStage::CLOSE, 18, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.from);
        setFlag(ELL_FLAG, c.from);
        show<Scene6>();
        auto opening = scene.playThrough();
        ASSERT_FALSE(opening.empty());
        // Twenty characters are enough to recognise the row without depending on where its first
        // page ends.
        EXPECT_EQ(opening[0].text.substr(0, 20), Scene6::dialog[c.row].substr(0, 20));
        ASSERT_TRUE(scene.pick(c.choice));
        EXPECT_EQ(scene.playThrough().at(0).text, firstPage(Scene6::dialog[c.reply]));
        EXPECT_EQ(flag(ELL_FLAG), c.from == Scene6::NOT_MET ? Scene6::PUT_OFF : c.from);
        EXPECT_TRUE(Main::isMap());
    }
}

// Starting from FAILED stands for a player who has been through the trial before.
TEST_F(KeirwoodTest, ARepeatedTrialShowsNoRules) {
    setFlag(ELL_FLAG, Scene6::FAILED);
    show<Scene6>();
    scene.playThrough();
    ASSERT_TRUE(scene.pick(FIRST));
    scene.playThrough();
    EXPECT_NE(dynamic_cast<cutscenes::MagicBattle*>(Main::instance->getView()), nullptr);
    // False means that no box came up during the wait, where the first trial would show its rules.
    EXPECT_FALSE(scene.waitForBox(10));
}
