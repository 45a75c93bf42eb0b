// Ell's magic trial played by dragging types onto the enemies: a pass, a failure, giving
// up, the Escape menu holding casts back, a catalogue with too few type pairs, the
// panel's offer against every pair of types, and a look at the screen.
#include <algorithm>
#include <optional>
#include <set>

#include "../ShotFolder.h"
#include "EncounterStage.h"
#include "cutscenes/MagicBattle.h"
#include "cutscenes/SpellTypes.h"
#include "cutscenes/TypeButton.h"
#include "model/EType.h"
#include "sound/SoundLog.h"
#include "ui/ChoiceDialog.h"

using namespace encounters_test;
using cutscenes::MagicBattle;
using cutscenes::_MagicBattle::SpellTypes;
using cutscenes::_MagicBattle::TypeButton;

namespace {

// Scores through the trial's own _logI, so totals worked out in the tests are in the same units as
// the trial's. The result can be negative.
int points(int type, const FollowerType& kind) { return MagicBattle::_logI(EType::getMod(type, kind)); }

// Plays a trial through mouse events on the stage. The usual order is open(), then waitForEnemy()
// before the buttons are read or dragged, because the panel and the enemy slot may still be empty
// until then.
struct Trial : EncounterTest {
    std::shared_ptr<MagicBattle> trial;
    // What the trial's end callback was given, in order: the player's total, then Ell's. Keeping
    // the whole list lets a test see a second report, and waitForEnemy() takes a non-empty list to
    // mean that the trial is over.
    std::vector<std::pair<int, int>> reports;

    // Replaces the previous trial but leaves reports alone, so a test that opens a second one
    // clears them first.
    void open() {
        trial = std::make_shared<MagicBattle>(4, [this](int a, int b) { reports.emplace_back(a, b); });
        trial->start();
        scene.shell.pastMosaic();
    }
    // Raw pointers to the panel's present children. Fetch them again for the next enemy, as
    // playAll() does, instead of keeping them over a cast.
    std::vector<TypeButton*> buttons() {
        std::vector<TypeButton*> out;
        for (int i = 0; i < trial->spells->numChildren(); ++i)
            out.push_back(dynamic_cast<TypeButton*>(trial->spells->getChildAt(i)));
        return out;
    }
    // Waits until the current enemy rests in the middle with the panel filled.
    bool waitForEnemy() {
        // The wait stops on a report as well as on a resting enemy, and the check after it turns
        // the first case into false. A loop on this method therefore ends with the trial, or after
        // 400 frames without an enemy. The child counts are tested before getChildAt(0) is read.
        return stepUntil([&] {
            return !reports.empty() || (trial->spells->numChildren() > 0 && trial->enemy->numChildren() > 0 &&
                                        trial->enemy->getChildAt(0)->x == MagicBattle::REST_X);
        }, 400) && reports.empty();
    }
    // Presses the button, drags its token to (x, y) in the trial's coordinates and lets go.
    void drag(TypeButton& button, double x, double y) {
        // The button and the trial have coordinates of their own while the stage takes global
        // ones, so both ends are converted. (16, 16) is the point gripped on the button.
        auto from = button.localToGlobal({16, 16});
        auto to = trial->localToGlobal({x, y});
        auto& stage = scene.stage();
        stage.mouseDown(from.x, from.y);
        step();
        // A stop halfway, and a frame after every mouse event, make this a drag over several
        // frames and not a jump from press to release.
        stage.mouseMove((from.x + to.x) / 2, (from.y + to.y) / 2);
        step();
        stage.mouseMove(to.x, to.y);
        step();
        stage.mouseUp(to.x, to.y);
        step();
    }
    void dragOnEnemy(TypeButton& button) { drag(button, MagicBattle::REST_X, MagicBattle::ENEMY_Y); }
    // Plays every enemy with the chosen button; answers the total the player should have.
    int playAll(const std::function<TypeButton*(const std::vector<TypeButton*>&)>& pick) {
        int expected = 0;
        while (waitForEnemy()) {
            auto* b = pick(buttons());
            // Added before the drag, since the cast may bring on the next enemy and change
            // trial->type.
            expected += points(b->type, *trial->type);
            dragOnEnemy(*b);
        }
        return expected;
    }
};

TEST_F(Trial, CastingEllsOwnTypeEveryTimeMatchesEllAndPasses) {
    open();
    int expected = playAll([&](const std::vector<TypeButton*>& bs) {
        // The iterator is dereferenced unchecked, which relies on the panel offering Ell's type
        // for the current enemy.
        return *std::find_if(bs.begin(), bs.end(), [&](TypeButton* b) { return b->type == trial->ell_type; });
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(trial->ct, MagicBattle::COUNT);
    EXPECT_EQ(reports[0], std::pair(expected, trial->maxScore));
    EXPECT_EQ(reports[0].first, reports[0].second) << "Ell's best type, cast every time";
    // Without this, two totals of 0 would also count as a match.
    EXPECT_GT(reports[0].second, 0);
    EXPECT_EQ(glyphsOf(*trial->ell_score), std::to_string(trial->maxScore));
}

TEST_F(Trial, CastingTheWeakestTypesScoresNegativeAndFails) {
    open();
    int expected = playAll([&](const std::vector<TypeButton*>& bs) {
        // Among equally weak types the first button wins, which doesn't alter the total.
        return *std::min_element(bs.begin(), bs.end(), [&](TypeButton* a, TypeButton* b) {
            return points(a->type, *trial->type) < points(b->type, *trial->type);
        });
    });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, expected);
    // The bar is half of Ell's total: against 8, a player's 3 fails and 4 does not.
    EXPECT_LT(reports[0].first, 0.5 * reports[0].second) << "a failed trial";
    EXPECT_EQ(glyphsOf(*trial->your_score), std::to_string(expected)) << "negative totals keep their sign";
}

TEST_F(Trial, ReleasingAwayFromTheEnemyCastsNothingAndTheButtonsStay) {
    open();
    ASSERT_TRUE(waitForEnemy());
    auto* b = buttons()[0];
    drag(*b, 40, 40);
    EXPECT_EQ(trial->ct, 0);
    EXPECT_EQ(trial->spells->numChildren(), SpellTypes::OFFERED);
    // The enemy is drawn at 1.25 while a token is over it, so a scale of 1 shows that no hover is
    // left behind.
    EXPECT_EQ(trial->enemy->getChildAt(0)->scaleX, 1);
    EXPECT_EQ(trial->ui->numChildren(), 7) << "the hint left with the token";
}

// Give Up reports (0, 0) at once, even in the middle of a cast, and nothing follows.
TEST_F(Trial, GivingUpMidCastIsTheOnlyReport) {
    open();
    ASSERT_TRUE(waitForEnemy());
    dragOnEnemy(*buttons()[0]);
    // The cast has been counted, but no frames have been run for the next enemy to come in.
    ASSERT_EQ(trial->ct, 1);
    scene.shell.escape();
    auto menu = waitForChoice();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(glyphsOf(menu->entryText(1)), "GiveUp");
    choose(*menu, 1);
    // As long as waitForEnemy() would wait, so a trial that went on would have time to show
    // another enemy or send a second report.
    step(400);
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(trial->enemy->numChildren(), 1) << "no further enemy comes";
}

TEST_F(Trial, AWindowOpenHoldsTheEnemiesAndRefusesDrags) {
    open();
    ASSERT_TRUE(waitForEnemy());
    scene.shell.escape();
    ASSERT_NE(waitForChoice(), nullptr);
    auto* b = buttons()[0];
    // Called directly to test the cast itself; the press further down tests that a drag can't
    // begin either.
    trial->useType(b->type);
    EXPECT_EQ(trial->ct, 0) << "a cast arriving while a window is open is ignored";
    // A token is a child of Main, so the count is taken with the menu already open and just before
    // the press.
    int before = Main::instance->numChildren();
    auto at = b->localToGlobal({16, 16});
    scene.stage().mouseDown(at.x, at.y);
    step();
    EXPECT_EQ(Main::instance->numChildren(), before) << "no token while the menu is open";
    EXPECT_EQ(trial->spells->numChildren(), SpellTypes::OFFERED);
}

// With fewer than six different pairs of types among the candidates the draw stops when
// they run out, and the trial ends after the enemies it has.
// A cast sounds the effect of its damage type at once, whoever casts it.
TEST_F(Trial, EveryTypeCastSoundsItsType) {
    // Indexed by damage type. Some types share a sound: 0, 7 and 8 are all "physical". A type
    // added without an entry here would leave a null pointer at the end.
    const char* const sounds[EType::N_TYPE] = {"physical", "fire",  "water", "earth", "air",   "holy",
                                               "dark",     "physical", "physical", "elec", "sword", "poison",
                                               "magic",    "ice",   "poison", "ghost", "earthquake"};
    sound_test::SoundLog log;
    for (int t = 0; t < EType::N_TYPE; ++t) {
        SCOPED_TRACE(EType::type_names[t]);
        // There are more types than enemies in one trial, so a new trial is opened whenever the
        // last one has run out. The old report has to go first, or waitForEnemy() would fail at
        // once.
        if (!trial || !waitForEnemy()) {
            reports.clear();
            open();
            ASSERT_TRUE(waitForEnemy());
        }
        // Drops what was logged while waiting. No frame runs between the cast and the next take(),
        // so the sound must come from within useType().
        log.take();
        trial->useType(t);
        EXPECT_EQ(log.take(), std::vector<std::string>{sounds[t]});
    }
}

TEST_F(Trial, TooFewTypePairsGiveAShorterTrial) {
    // The list is shared by the whole program. It is put back before the first ASSERT, which could
    // otherwise leave the test early with the small catalogue still in place.
    auto saved = FollowerType::list;
    auto kind = [](int id, int t1, int t2) {
        // A copy, so that the catalogue's own kind keeps its types and rareness.
        auto k = std::make_shared<FollowerType>(*FollowerType::list[id]);
        k->types = {t1, t2};
        k->rareness = 1;
        return k;
    };
    // Three kinds share the pair (1, -1) and one has (2, 3), which makes two different pairs and
    // so two enemies.
    FollowerType::list = {kind(0, 1, -1), kind(1, 1, -1), kind(2, 2, 3), kind(3, 1, -1)};
    for (int i = 0; i < 20; ++i) {
        auto chosen = MagicBattle::chooseEnemies();
        EXPECT_EQ(chosen.size(), 2u);
    }
    open();
    int expected = playAll([](const std::vector<TypeButton*>& bs) { return bs.front(); });
    FollowerType::list = saved;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(trial->ct, 2);
    EXPECT_EQ(reports[0].first, expected);
}

TEST_F(Trial, TheSixEnemiesAreCommonKindsWithDifferentPairsOfTypes) {
    for (int run = 0; run < 20; ++run) {
        auto chosen = MagicBattle::chooseEnemies();
        ASSERT_EQ(chosen.size(), 6u);
        std::set<std::pair<int, int>> pairs;
        for (int id : chosen) {
            const auto& k = *FollowerType::list[id];
            EXPECT_LE(id, MagicBattle::LAST_KIND);
            EXPECT_LE(k.rareness, MagicBattle::MAX_RARENESS);
            // insert() answers false for a pair already drawn. The pairs are ordered, so (1, 2)
            // and (2, 1) count as different.
            EXPECT_TRUE(pairs.insert({k.types[0], k.types[1]}).second);
        }
    }
}

// The offer against every ordered pair of types: eight types below Shard in ascending
// order; Ell casts the best type when it scores above 0 (else Normal for nothing); after
// the best picks the rest are the weakest types.
TEST_F(Trial, ThePanelOffersTheBestTypesFirstAndTheWeakestAfter) {
    SpellTypes panel(nullptr);
    for (int t1 = 0; t1 < EType::N_TYPE; ++t1)
        for (int t2 = -1; t2 < EType::N_TYPE; ++t2) {
            SCOPED_TRACE(::testing::Message() << t1 << "/" << t2);
            FollowerType kind;
            kind.types = {t1, t2};
            auto [ellPoints, ellType] = panel.setType(kind);
            std::vector<int> offer;
            for (int i = 0; i < panel.numChildren(); ++i) offer.push_back(dynamic_cast<TypeButton*>(panel.getChildAt(i))->type);
            ASSERT_EQ(offer.size(), 8u);
            EXPECT_TRUE(std::is_sorted(offer.begin(), offer.end()));
            EXPECT_LT(offer.back(), 16) << "no Shard";
            // Just a starting floor: the checks below treat every best score of 0 or less alike.
            int best = -2;
            for (int t = 0; t < SpellTypes::CASTABLE; ++t) best = std::max(best, points(t, kind));
            EXPECT_EQ(ellPoints, std::max(best, 0));
            if (best > 0) {
                EXPECT_EQ(points(ellType, kind), best);
                EXPECT_TRUE(std::count(offer.begin(), offer.end(), ellType));
            } else {
                EXPECT_EQ(ellType, 0);
            }
            std::vector<int> offered, left;
            // Splits the scores of all castable types into those on the panel and those left out.
            for (int t = 0; t < SpellTypes::CASTABLE; ++t)
                (std::count(offer.begin(), offer.end(), t) ? offered : left).push_back(points(t, kind));
            std::sort(offered.rbegin(), offered.rend());
            // Sets aside the best picks at the front of the descending scores, one if the best is
            // 1 and otherwise two. The highest of the rest may not exceed the lowest score left
            // out: with 2, 2, 0, -1 and lower offered, nothing below 0 may be missing from the
            // panel.
            int bestPicks = best == 1 ? 1 : 2;
            int worstOffered = *std::max_element(offered.begin() + bestPicks, offered.end());
            EXPECT_LE(worstOffered, *std::min_element(left.begin(), left.end())) << "the other picks are the weakest";
        }
}

TEST_F(Trial, ScreenshotOfTheTrialWithATokenOverTheEnemy) {
    open();
    ASSERT_TRUE(waitForEnemy());
    auto* b = buttons()[3];
    auto from = b->localToGlobal({16, 16});
    auto to = trial->localToGlobal({MagicBattle::REST_X, MagicBattle::ENEMY_Y});
    // The button stays down until the picture is saved, because the token and the grown enemy show
    // only during the drag.
    scene.stage().mouseDown(from.x, from.y);
    step();
    scene.stage().mouseMove(to.x, to.y);
    step();
    EXPECT_EQ(trial->enemy->getChildAt(0)->scaleX, 1.25) << "the enemy under the token grows";
    scene.stage().render();
    scene.stage().savePng((test_shots::shotFolder("encounters") / "trial.png").string());
    scene.stage().mouseUp(to.x, to.y);
    step();
    EXPECT_EQ(trial->ct, 1);
    EXPECT_EQ(trial->enemy->getChildAt(0)->scaleX, 1);
}

}  // namespace
