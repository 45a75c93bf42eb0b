// Vysara's scene at the Ansitan Gate: the knowledge trial, the extra-credit item, the
// duel, and the leaves that keep or move the flag.
#include "StoryFixture.h"
#include "cutscenes/Scene7.h"

using cutscenes::Scene7;
using offer_menu::FIRST;
using offer_menu::LEAVE;
using confrontation_end::autosaved;
using confrontation_end::forgetAutosave;
using confrontation_end::opponent;
using confrontation_end::win;
using cutscenes_test::SceneStage;

namespace {

// Index of the story flag that holds Vysara's state, which the tests follow from NOT_MET to
// BEATEN.
constexpr int VYSARA_FLAG = 3;
constexpr int TIP_ITEM = 17;

// Adds nothing to StoryFixture; it gives these tests a suite name of their own.
struct AnsitanTest : StoryFixture {};

}  // namespace

// With no discovered location to ask about, the quiz has no questions and fails at once.
TEST_F(AnsitanTest, AcceptingTheTrialStartsTheQuiz) {
    for (const auto& p : map::MapPoint::list) p->visible = false;
    show<Scene7>();
    EXPECT_EQ(SceneStage::speakers(scene.playThrough()),
              (Speakers{"Vysara", "Kel", "Vysara", "Kel", "Vysara", "Kel", "Vysara"}));
    ASSERT_TRUE(scene.pick(FIRST));
    auto pages = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(pages), (Speakers{"Kel", "Vysara"})) << "Vysara's call, then her verdict";
    // Has to be fatal, because back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().text, firstPage(Scene7::dialog[10]));
    EXPECT_EQ(flag(VYSARA_FLAG), Scene7::FAILED);
    EXPECT_NE(SceneStage::top<ui::ChoiceDialog>(), nullptr) << "a retry is offered";
}

TEST_F(AnsitanTest, APassedTrialWithExtraCreditGivesTheItemThenTheDuel) {
    // Ends the trial directly, passed and with extra credit, so the result does not hang on the
    // quiz's questions.
    Scene7::endTrial(true, true);
    EXPECT_EQ(flag(VYSARA_FLAG), Scene7::PASSED);
    auto thanks = scene.playThrough();
    // Fatal as well, since three pages are indexed below.
    ASSERT_EQ(thanks.size(), 3u) << "thanks, the found item, the call to fight";
    EXPECT_EQ(thanks[0].text, firstPage(Scene7::dialog[18]));
    EXPECT_EQ(thanks[1].text.rfind("Found", 0), 0u);
    EXPECT_EQ(thanks[2].text, firstPage(Scene7::dialog[13]));
    EXPECT_EQ(held(TIP_ITEM), 1);

    forgetAutosave();  // the trial's result may have saved
    // After a passed trial the first choice is the duel, where after a failed one it would be a
    // retry.
    ASSERT_TRUE(scene.pick(FIRST));
    EXPECT_EQ(opponent(), "Vysara") << "the duel starts without a word";
    EXPECT_TRUE(autosaved());
    win(scene);
    // at() throws when no page came up, so the test fails instead of reading past the end.
    EXPECT_EQ(scene.playThrough().at(0).text, firstPage(Scene7::dialog[17]));
    EXPECT_EQ(flag(VYSARA_FLAG), Scene7::BEATEN);
    EXPECT_TRUE(Main::isMap());
}

TEST_F(AnsitanTest, TrialResultsMoveTheFlag) {
    struct Case {
        bool passed, extra;
        int row, state, items;
    };
    // These are the results that hand over no item. Extra credit needs a pass to count: failed
    // with extra still shows row 10 and leaves the item count at 0.
    const Case cases[] = {{true, false, 13, Scene7::PASSED, 0}, {false, false, 10, Scene7::FAILED, 0},
                          {false, true, 10, Scene7::FAILED, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.passed << " " << c.extra);
        // The cases run in one test, so the item list is cut back to a single zero before each.
        Main::item_list.assign(1, 0);
        Scene7::endTrial(c.passed, c.extra);
        EXPECT_EQ(flag(VYSARA_FLAG), c.state);
        auto seen = scene.playThrough();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, firstPage(Scene7::dialog[c.row]));
        EXPECT_EQ(held(TIP_ITEM), c.items);
        ASSERT_TRUE(scene.pick(LEAVE));
        scene.playThrough();
        EXPECT_EQ(flag(VYSARA_FLAG), c.state) << "leaving a retry or a duel keeps the flag";
    }
}

TEST_F(AnsitanTest, EachVisitResumesWhereTheLastEnded) {
    struct Case {
        int from, row, choice, after;
    };
    // Each entry gives the stored state, the dialog row that must open the visit, the choice made
    // and the state afterwards. Just the first meeting moves the flag, from NOT_MET to PUT_OFF;
    // the other three states stay as they were.
    const Case cases[] = {{Scene7::NOT_MET, 0, SceneStage::CLOSE, Scene7::PUT_OFF},
                          {Scene7::PUT_OFF, 16, LEAVE, Scene7::PUT_OFF},
                          {Scene7::FAILED, 14, SceneStage::CLOSE, Scene7::FAILED},
                          {Scene7::PASSED, 15, SceneStage::CLOSE, Scene7::PASSED}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.from);
        setFlag(VYSARA_FLAG, c.from);
        show<Scene7>();
        // Compares the opening 20 characters, enough to tell the rows apart without working out
        // the whole first page as firstPage does elsewhere.
        EXPECT_EQ(scene.playThrough().at(0).text.substr(0, 20), Scene7::dialog[c.row].substr(0, 20));
        ASSERT_TRUE(scene.pick(c.choice));
        scene.playThrough();
        EXPECT_EQ(flag(VYSARA_FLAG), c.after);
        // Whatever the choice, the visit has to end on the map.
        EXPECT_TRUE(Main::isMap());
    }
}
