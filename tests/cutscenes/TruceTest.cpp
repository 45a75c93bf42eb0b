// Lindi's and Tak's truce scenes over several visits: the openings, the three choices,
// broken truces, the gift, the battle and the letter.
#include "StoryFixture.h"
#include "controller/GameOver.h"
#include "cutscenes/Scene3.h"
#include "cutscenes/Scene4.h"
#include "ui/ChoiceDialog.h"

using cutscenes::Scene3;
using cutscenes::Scene4;
using confrontation_end::autosaved;
using confrontation_end::forgetAutosave;
using confrontation_end::lose;
using confrontation_end::opponent;
using confrontation_end::win;
using cutscenes_test::SceneStage;

namespace {

constexpr int LINDI = 0, TAK = 1;  // their story flags
constexpr int ACCEPT = 0, REJECT = 1, WALK_AWAY = 2;  // "Accept Truce", "Reject & Fight", "Leave"
constexpr int LINDI_GIFT = 16, LETTER = 19;

struct TruceTest : StoryFixture {
    // The pages of a deity's first rows, as its boxes show them.
    static std::vector<std::string> openingPages(const std::vector<std::string>& dialog, int rows) {
        // One row can fill several pages, so five rows may give more than five entries. The
        // substitution comes before the paging, because the pages have to be cut from the words
        // that are shown.
        std::vector<std::string> out;
        for (int row = 0; row < rows; ++row)
            for (auto& page : cutscenes::Scene1::pages(cutscenes::Scene1::substitute(dialog[row]))) out.push_back(page);
        return out;
    }
    // Drops the speakers, so that a recording can be compared with openingPages in one check.
    static std::vector<std::string> texts(const std::vector<SceneStage::Page>& pages) {
        std::vector<std::string> out;
        for (const auto& p : pages) out.push_back(p.text);
        return out;
    }
};

}  // namespace

TEST_F(TruceTest, FirstVisitsOpenWithEachDeitysOwnTalk) {
    show<Scene3>();
    // playThrough stops by itself at the choice: that window is not a DialogBox, so no further box
    // comes within the frames and the choice stays open for pick.
    auto lindi = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(lindi), (Speakers{"Lindi", "Kel", "Lindi", "Kel", "Lindi"}));
    EXPECT_EQ(texts(lindi), openingPages(Scene3::dialog, 5));
    scene.step(SceneStage::SLIDE_FRAMES);
    scene.stage().savePng(SceneStage::shot("truce-choice"));
    ASSERT_TRUE(scene.pick(WALK_AWAY));
    auto later = scene.playThrough();
    ASSERT_EQ(later.size(), 1u);
    // Row 7 is Lindi's answer to being left; Tak's is row 8, as his opening is one row longer.
    EXPECT_EQ(later[0].text, firstPage(Scene3::dialog[7]));
    EXPECT_EQ(flag(LINDI), 1);
    EXPECT_EQ(Scene3::state, 1) << "the flag's hook keeps the copy";
    EXPECT_TRUE(Main::isMap());

    show<Scene4>();
    auto tak = scene.playThrough();
    EXPECT_EQ(SceneStage::speakers(tak), (Speakers{"Kel", "Tak", "Kel", "Tak", "Kel", "Tak"}));
    EXPECT_EQ(texts(tak), openingPages(Scene4::dialog, 6)) << "Tak makes his offer before the choice";
    ASSERT_TRUE(scene.pick(SceneStage::CLOSE));
    auto closed = scene.playThrough();
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].text, firstPage(Scene4::dialog[8])) << "closing the choice is leaving";
    EXPECT_EQ(flag(TAK), 1);
}

// A click beside the choice (one more click through the lines before it, at a player's
// pace) chooses nothing: the player is not sent away as if "Leave" had been picked. The
// close button and Escape still leave.
TEST_F(TruceTest, AClickBesideTheChoiceChoosesNothing) {
    show<Scene4>();
    scene.playThrough();
    std::shared_ptr<ui::ChoiceDialog> choice;
    // Takes the choice at the first frame it is on top, and gives up after 40 frames, which the
    // check below then reports.
    for (int i = 0; i < 40 && !(choice = SceneStage::top<ui::ChoiceDialog>()); ++i) scene.step();
    ASSERT_NE(choice, nullptr);
    scene.step(SceneStage::SLIDE_FRAMES);
    // One point lies 20 to the left of the window at half its height, the other 30 below it at
    // half its width. For a window of 200 by 100 these are (-20, 50) and (100, 130).
    for (kit::Point beside : {kit::Point{-20, choice->winHeight() / 2.0}, kit::Point{choice->winWidth() / 2.0, choice->winHeight() + 30.0}}) {
        auto at = choice->localToGlobal(beside);
        scene.stage().click(at.x, at.y);
        scene.step(SceneStage::SLIDE_FRAMES);
        // Compares the window itself, so a choice that closed and was opened anew would fail too.
        EXPECT_EQ(SceneStage::top<ui::ChoiceDialog>(), choice) << "the choice closed at a click beside it";
    }
    // The flag is still that of a first visit, while leaving would have made it 1.
    EXPECT_EQ(flag(TAK), 0);
    EXPECT_FALSE(Main::isMap());
    ASSERT_TRUE(scene.pick(SceneStage::CLOSE));
    scene.playThrough();
    EXPECT_EQ(flag(TAK), 1) << "Escape is leaving";
}

TEST_F(TruceTest, AcceptingOneTruceBreaksTheOtherAndTheBetrayedDeityFights) {
    // State 2 is an accepted truce, the same value that ACCEPT gives Lindi below; 3 is a broken
    // one.
    setFlag(TAK, 2);
    show<Scene3>();
    scene.playThrough();
    ASSERT_TRUE(scene.pick(ACCEPT));
    scene.playThrough();
    EXPECT_EQ(flag(LINDI), 2);
    EXPECT_EQ(flag(TAK), 3) << "Tak's standing truce is broken";
    EXPECT_TRUE(Main::isMap());

    // Clears what stands before the second scene, so that the save found at the end comes from the
    // fight with Tak.
    forgetAutosave();
    show<Scene4>();
    auto betrayal = scene.playThrough();
    ASSERT_EQ(betrayal.size(), 1u);
    EXPECT_EQ(betrayal[0].speaker, "Kel");
    EXPECT_EQ(betrayal[0].text, firstPage(Scene4::dialog[13]));
    EXPECT_EQ(opponent(), "Tak") << "straight to the battle, with no choice";
    EXPECT_TRUE(autosaved());
}

TEST_F(TruceTest, AcceptingWithoutAStandingTruceLeavesTheOtherAlone) {
    // State 1 is an offer put off, not a truce, so accepting Tak has nothing to break and the flag
    // keeps its 1.
    setFlag(LINDI, 1);
    show<Scene4>();
    scene.playThrough();
    ASSERT_TRUE(scene.pick(ACCEPT));
    scene.playThrough();
    EXPECT_EQ(flag(TAK), 2);
    EXPECT_EQ(flag(LINDI), 1);
}

TEST_F(TruceTest, RevisitsPickTheirTalkFromBothStates) {
    struct Case {
        int lindi, tak;
        int row;         // of Lindi's table, the visit's only line
        bool choice;     // a choice follows
    };
    // Tak at 7 is beaten, which outweighs a first or put-off offer: Lindi at 0 and at 1 both open
    // with row 13, while at 1 with Tak at 0 she opens with row 9. Her state 2 has only a reminder,
    // without a choice.
    const Case cases[] = {
        {0, 7, 13, true}, {1, 7, 13, true}, {1, 0, 9, true}, {4, 7, 14, true}, {2, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Lindi " << c.lindi << ", Tak " << c.tak);
        setFlag(LINDI, c.lindi);
        setFlag(TAK, c.tak);
        show<Scene3>();
        auto seen = scene.playThrough();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen[0].speaker, "Lindi");
        // Only the beginning is compared, since the row is the raw line and the box shows a page
        // of it.
        EXPECT_EQ(seen[0].text.substr(0, 20), Scene3::dialog[c.row].substr(0, 20));
        // playThrough has already waited in vain for another box, so a choice that was due is on
        // top by now.
        EXPECT_EQ(SceneStage::top<ui::ChoiceDialog>() != nullptr, c.choice);
        if (c.choice) {
            ASSERT_TRUE(scene.pick(SceneStage::CLOSE));
            scene.playThrough();
        }
        // Nothing of one case may stay open, or the next would find an old window on top.
        Main::closeAll();
    }
    // Speaks of the last case in the table, which sets Lindi to 2; a case added after it would
    // change the value expected here.
    EXPECT_EQ(flag(LINDI), 2) << "a reminder changes nothing";
    EXPECT_TRUE(Main::isMap());
}

TEST_F(TruceTest, TheSecondOfferPutOffWaitsInItsOwnState) {
    setFlag(TAK, 7);
    show<Scene3>();
    scene.playThrough();
    ASSERT_TRUE(scene.pick(WALK_AWAY));
    // With Tak beaten, leaving has its own answer, row 17, and its own state 4. A first offer that
    // is put off gives row 7 and state 1 instead.
    EXPECT_EQ(scene.playThrough()[0].text, firstPage(Scene3::dialog[17]));
    EXPECT_EQ(flag(LINDI), 4);
}

TEST_F(TruceTest, TheGiftIsHandedOverOnceOverTheWorldMap) {
    // The gift needs both: a truce with Lindi and Tak beaten. Handing it over moves her from 2 to
    // 6.
    setFlag(LINDI, 2);
    setFlag(TAK, 7);
    show<Scene3>();
    scene.playThrough();
    EXPECT_EQ(flag(LINDI), 6);
    EXPECT_EQ(held(LINDI_GIFT), 1);
    EXPECT_TRUE(Main::isMap());
    // The box is sought on the view container because playThrough presses only while a box is on
    // top of Main::menus, and this one is still there afterwards.
    EXPECT_FALSE(foundText().empty()) << "the found-item box stands over the new map";
}

TEST_F(TruceTest, AWonBattleGivesTheLetterOnlyOnceAndOnlyAtStepOne) {
    struct Case {
        int step, letters, expected;
    };
    // At step 1 a player without the letter gets one, and a player who has it keeps 1 instead of
    // reaching 2. At step 2 the victory brings none.
    const Case cases[] = {{1, 0, 1}, {1, 1, 1}, {2, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << ", letters " << c.letters);
        // Sets the whole progress value, flags included, so Tak is back at 0 after the victory of
        // the case before and offers his choice again.
        map::MapPoint::setProgress(c.step);
        // Makes 20 empty entries, so that index 19, the letter, exists and no item is left from
        // the case before.
        Main::item_list.assign(LETTER + 1, 0);
        Main::item_list[LETTER] = c.letters;
        show<Scene4>();
        scene.playThrough();
        ASSERT_TRUE(scene.pick(REJECT));
        scene.playThrough();
        ASSERT_EQ(opponent(), "Tak");
        win(scene);
        auto farewell = scene.playThrough();
        ASSERT_EQ(farewell.size(), 1u);
        EXPECT_EQ(farewell[0].speaker, "Tak");
        // The victory counts in all three cases, whether or not it brings the letter.
        EXPECT_EQ(flag(TAK), 7);
        EXPECT_EQ(held(LETTER), c.expected);
        EXPECT_TRUE(Main::isMap());
        Main::closeAll();
    }
}

TEST_F(TruceTest, ALostBattleKeepsTheTruceState) {
    // Starts from 1 and not from a new game's 0, so that a flag reset by the defeat would be
    // noticed.
    setFlag(LINDI, 1);
    show<Scene3>();
    scene.playThrough();
    ASSERT_TRUE(scene.pick(REJECT));
    scene.playThrough();
    ASSERT_EQ(opponent(), "Lindi");
    lose(scene);
    EXPECT_NE(dynamic_cast<GameOver*>(Main::instance->getView()), nullptr);
    EXPECT_EQ(flag(LINDI), 1);
}

// The click that shows the rest of the offer leaves it up to be read, and the click that
// dismisses it, held while the choice comes up under the pointer, chooses nothing.
TEST_F(TruceTest, TheLastLineBeforeTheChoiceIsShownWholeAndItsClickChoosesNothing) {
    show<Scene4>();
    // Counts the pages of the first five rows, so playThrough stops just short of the sixth, row
    // 5, which is the offer.
    int before = static_cast<int>(openingPages(Scene4::dialog, 5).size());
    ASSERT_EQ(scene.playThrough(before).size(), static_cast<size_t>(before));
    ASSERT_TRUE(scene.waitForBox());
    auto offer = SceneStage::topBox();
    // The first press can show the rest only while the text is still being typed, so this must
    // hold for the steps below to mean anything.
    ASSERT_TRUE(offer->typing());
    // Over "Reject & Fight", where the choice will stand.
    const double x = 300, y = 224;
    scene.stage().mouseDown(x, y);
    // The button stays down until the whole text is there. Neither holding it on nor letting it go
    // may count as the second press that dismisses the page.
    for (int i = 0; i < 60 && offer->typing(); ++i) scene.step();
    scene.step(2);
    scene.stage().mouseUp(x, y);
    scene.step(3);
    EXPECT_EQ(SceneStage::topBox(), offer) << "the offer stays up";
    EXPECT_EQ(offer->getText(), firstPage(Scene4::dialog[5]));

    scene.stage().mouseDown(x, y);
    // The press dismisses the offer at once, without a release, and the 30 frames bring the choice
    // up under the held pointer.
    scene.step(30);
    auto choice = SceneStage::top<ui::ChoiceDialog>();
    ASSERT_NE(choice, nullptr) << "held, the press dismissed the offer";
    // The release now falls on "Reject & Fight". Were it taken as a click there, the battle would
    // begin.
    scene.stage().mouseUp(x, y);
    scene.step(2);
    EXPECT_EQ(SceneStage::top<ui::ChoiceDialog>(), choice) << "a press made before the choice came up chooses nothing";
    // A window that is closing can still be the top one, so being on top is not enough to show
    // that nothing was chosen.
    EXPECT_FALSE(choice->isClosing());
    // The choice must still answer to a real click after the stray release.
    ASSERT_TRUE(scene.pick(WALK_AWAY));
    EXPECT_EQ(scene.playThrough()[0].text, firstPage(Scene4::dialog[8]));
    EXPECT_EQ(flag(TAK), 1);
}
